#pragma once
#include <memory>

#include "core/LaunchOptions.h"

namespace engine {
class Platform;
}

// Runs the game without a window: the engine on the given platform (headless when none), the game's
// components registered, the build switches loaded, the start-up chain started. With a frame count
// the run takes that many frames of 1/60 s on the virtual clock; without one it runs in real time
// until interrupted. Either way it ends as the app quits. Returns the process exit status.
int RunHeadless(const LaunchOptions& options, std::shared_ptr<engine::Platform> platform = nullptr);
