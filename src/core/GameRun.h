#pragma once
#include <memory>

#include "core/LaunchOptions.h"
#include "sim/Simulation.h"

namespace engine {
class Platform;
}

// Runs the game: the engine on the given platform (headless when none, or a window), the game's
// components registered, the build switches loaded, the start-up chain started. With a frame count
// the run takes that many frames of 1/60 s on the virtual clock; without one it runs in real time
// until interrupted or the window closes. Either way it ends as the app quits, and then writes the
// last drawn frame to options.screenshot when one is asked for. Returns the process exit status.
// With --sim it fast-forwards the game with the automatic player instead (see Simulation);
// `observer` then hears every simulated minute. When the player chose the cloud copy of the record
// the run ends as a quit with kRestartExitCode: the game is to start again (the copy is staged).
constexpr int kRestartExitCode = 3;
int RunGame(const LaunchOptions& options, std::shared_ptr<engine::Platform> platform = nullptr,
            const SimObserver& observer = {});
