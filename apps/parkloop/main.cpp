// parkloop: the game, in a window or headless; see --help.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "core/GameRun.h"
#include "core/LaunchOptions.h"
#include "engine/desktop/SdlPlatform.h"

namespace {

// The exit status when the display went away under the game.
constexpr int kDisplayLostStatus = 4;  // 3 is a restart the game asked for

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "parkloop: " << error << "\n(parkloop --help lists the options)\n";
        return 2;
    }
    if (options->help) {
        std::cout << LaunchOptions::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "parkloop " PARKLOOP_VERSION "\n";
        return 0;
    }
    if (options->headless)
        return RunGame(*options);
    std::string windowError;
    auto platform = engine::desktop::SdlPlatform::Create(
        {options->windowWidth, options->windowHeight, options->fullscreen, "parkloop"}, windowError);
    if (!platform) {
        std::cerr << "parkloop: " << windowError << " (run with --headless to play without a window)\n";
        return 1;
    }
    const int status = RunGame(*options, platform);
    if (platform->window().displayLost()) {
        std::cerr << "parkloop: " << platform->window().displayLostReason()
                  << "; the game quit as on closing its window, its progress saved\n";
        return status == 0 ? kDisplayLostStatus : status;
    }
    if (status != kRestartExitCode)
        return status;
    // The cloud copy is staged and every write is on the disk: the game starts again as it was started.
    platform.reset();
    execv("/proc/self/exe", argv);
    std::cerr << "parkloop: cannot start again (" << std::strerror(errno)
              << "); start the game again to play\n";
    return status;
}
