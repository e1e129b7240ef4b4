#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RgbaImage.h"
#include "support/TestPaths.h"

namespace engine {
class Engine;
}

namespace rendertest {

// The whole game run on the offscreen window, as `parkloop` runs it: a fresh data folder (or one
// with a prepared save), the device clock, a number of frames on the virtual clock, and a system
// locale of its own (a new player's language comes from it). `beforeDraw` runs before each frame is
// drawn, with the frame's number from 0.
struct GameRun {
    uint64_t frames = 300;
    std::vector<std::string> extraArguments;  // more launch options ("--script", "file")
    std::string locale = "en_US.UTF-8";       // LC_ALL for the run
    std::string save;                         // a prepared save's name; empty: a new player
    std::string saveJson;                     // or the record itself as JSON
    std::string cloudCopy;                    // a cloud copy's text, in a cloud folder of the run's own
    std::function<void(engine::Engine&, uint64_t frame)> beforeDraw;
    glm::ivec2 windowSize{540, 960};  // the offscreen window's size for this run (then 540x960 again)

    // Runs the game; returns the exit status, or -1 when no window opened. The last frame is kept.
    int Run();
    engine::render::RgbaImage lastFrame;
    engine::render::RenderStats lastStats;
    std::string failure;  // why the run could not start

    testsupport::TempDir data;
};

}  // namespace rendertest
