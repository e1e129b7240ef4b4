#include "core/LaunchOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

std::optional<uint64_t> ParseCount(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

using FlagSetter = std::function<void(LaunchOptions&)>;
// Returns an error message, empty on success.
using ValueSetter = std::function<std::string(LaunchOptions&, const std::string&)>;

const std::map<std::string, FlagSetter>& Flags() {
    static const std::map<std::string, FlagSetter> flags{
        {"--help", [](LaunchOptions& o) { o.help = true; }},
        {"-h", [](LaunchOptions& o) { o.help = true; }},
        {"--version", [](LaunchOptions& o) { o.version = true; }},
        {"--headless", [](LaunchOptions& o) { o.headless = true; }},
        {"--local-time", [](LaunchOptions& o) { o.localTime = true; }},
    };
    return flags;
}

template <class Field>
ValueSetter CountSetter(Field LaunchOptions::*field, const char* what) {
    return [field, what](LaunchOptions& o, const std::string& value) -> std::string {
        auto count = ParseCount(value);
        if (!count)
            return std::string(what) + " must be a whole number, got \"" + value + "\"";
        o.*field = *count;
        return {};
    };
}

// The data folder may not exist yet (the first save makes it); the assets folder must.
ValueSetter PathSetter(std::filesystem::path LaunchOptions::*field, bool mustExist) {
    return [field, mustExist](LaunchOptions& o, const std::string& value) -> std::string {
        if (value.empty())
            return "the folder must not be empty";
        std::error_code ec;
        if (mustExist && !std::filesystem::is_directory(value, ec))
            return "no folder \"" + value + "\"";
        o.*field = value;
        return {};
    };
}

const std::map<std::string, ValueSetter>& ValueOptions() {
    static const std::map<std::string, ValueSetter> options{
        {"--frames", CountSetter(&LaunchOptions::frames, "--frames")},
        {"--seed", CountSetter(&LaunchOptions::seed, "--seed")},
        {"--data-dir", PathSetter(&LaunchOptions::dataDir, false)},
        {"--assets", PathSetter(&LaunchOptions::assetsDir, true)},
    };
    return options;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (auto flag = Flags().find(arg); flag != Flags().end()) {
            flag->second(options);
            continue;
        }
        auto option = ValueOptions().find(arg);
        if (option == ValueOptions().end()) {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        if (std::string problem = option->second(options, args[++i]); !problem.empty()) {
            error = problem;
            return std::nullopt;
        }
    }
    return options;
}

std::string LaunchOptions::Usage() {
    return "usage: parkloop --headless [options]\n"
           "\n"
           "  --help            list the options and exit\n"
           "  --version         print the version and exit\n"
           "  --headless        run without a window, sound or rendering (the only mode for now)\n"
           "  --frames N        run N frames of 1/60 s on the virtual clock, then quit as the app quits\n"
           "                    (without it the game runs in real time until interrupted)\n"
           "  --seed N          seed of the game's random generator (default 1)\n"
           "  --data-dir DIR    where the save files live (default: $XDG_DATA_HOME/parkloop)\n"
           "  --assets DIR      the game's data folder (default: the shipped assets)\n"
           "  --local-time      use the device clock instead of asking internet time sources\n";
}
