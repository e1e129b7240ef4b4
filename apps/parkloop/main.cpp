// parkloop: the game. Only the headless mode exists for now; see --help.
#include <iostream>
#include <string>
#include <vector>

#include "core/HeadlessRun.h"
#include "core/LaunchOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "parkloop: " << error << "\n\n" << LaunchOptions::Usage();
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
    if (!options->headless) {
        std::cerr << "parkloop: the window build is not available yet; run with --headless\n";
        return 2;
    }
    return RunHeadless(*options);
}
