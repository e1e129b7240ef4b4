/*
 * Turns the command-line arguments into a LaunchOptions. Two tables map option names to setters: a
 * flag's setter just writes its field, while a value option's setter checks the argument that
 * follows and returns an error message, empty on success. Parse walks the arguments once, looks
 * each up in the flags and then in the value options, and stops at the first problem. Rules that
 * involve more than one option wait until the walk is over, because options may come in any order.
 */
#include "core/LaunchOptions.h"

#include <charconv>
#include <functional>
#include <map>

#include "core/OutputChecks.h"
#include "platform/cloud/WebDavCloudStore.h"

namespace {

// Accepts plain decimal digits only. std::from_chars skips no spaces and, for an unsigned type,
// takes no sign, so "-5", "+5" and " 5" fail. "12x" fails because parsing stops before the end of
// the text, and a number too large for 64 bits fails through ec.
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

// Built on the first call and kept from then on. Names are matched whole, so an abbreviated option
// is not found, and repeating a flag changes nothing.
const std::map<std::string, FlagSetter>& Flags() {
    static const std::map<std::string, FlagSetter> flags{
        {"--help", [](LaunchOptions& o) { o.help = true; }},
        {"-h", [](LaunchOptions& o) { o.help = true; }},
        {"--version", [](LaunchOptions& o) { o.version = true; }},
        {"--headless", [](LaunchOptions& o) { o.headless = true; }},
        {"--local-time", [](LaunchOptions& o) { o.localTime = true; }},
        {"--json", [](LaunchOptions& o) { o.json = true; }},
        {"--fullscreen", [](LaunchOptions& o) { o.fullscreen = true; }},
    };
    return flags;
}

// Makes a setter for a field a uint64_t can be assigned to. Zero is accepted, so an option that
// must refuse it needs its own setter, as --frames has. The lambda keeps `what` as a bare pointer,
// so it must point to text that outlives the table, such as a literal.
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

// A run of no frames would never end: the virtual clock has no other limit.
std::string SetFrames(LaunchOptions& o, const std::string& value) {
    auto count = ParseCount(value);
    if (!count)
        return "--frames must be a whole number, got \"" + value + "\"";
    // ParseCount takes 0 as a valid number, so it is refused here with its own message.
    if (*count == 0)
        return "--frames must be at least 1, got \"" + value + "\"";
    o.frames = *count;
    return {};
}

// A simulation plays at least a second and at most thirty days (its frame count must not overflow,
// and a longer run would take hours of wall time).
constexpr uint64_t kMaxSimSeconds = 30ull * 24 * 3600;

// All three failures share one message that names the limit: 30 x 86,400 = 2,592,000, so 2592000
// passes and 2592001 does not. `!count` is tested first because the other two tests read the
// value.
std::string SetSimSeconds(LaunchOptions& o, const std::string& value) {
    auto count = ParseCount(value);
    if (!count || *count == 0 || *count > kMaxSimSeconds)
        return "--sim takes whole seconds from 1 to " + std::to_string(kMaxSimSeconds) +
               " (30 days), got \"" + value + "\"";
    o.simSeconds = *count;
    return {};
}

// The data folder may not exist yet (the first save makes it); the assets folder must.
ValueSetter PathSetter(std::filesystem::path LaunchOptions::*field, bool mustExist) {
    // Captures by value, since the setter stays in the table long after PathSetter has returned.
    // The messages leave out the option's name; Parse puts it in front.
    return [field, mustExist](LaunchOptions& o, const std::string& value) -> std::string {
        if (value.empty())
            return "the folder must not be empty";
        // With an error code, a path that cannot be looked up counts as no folder instead of
        // throwing out of Parse.
        std::error_code ec;
        if (mustExist && !std::filesystem::is_directory(value, ec))
            return "no folder \"" + value + "\"";
        o.*field = value;
        return {};
    };
}

// A file to write: its folder must exist.
ValueSetter OutputFileSetter(std::filesystem::path LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string& value) -> std::string {
        if (value.empty())
            return "the file name must not be empty";
        // A bare name such as "out.png" has no parent path and passes, meaning the working
        // directory; "shots/out.png" needs the folder "shots" to exist. Whether the file itself
        // may be written is checked later, by CheckOutputOptions.
        std::filesystem::path file(value);
        std::error_code ec;
        if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec))
            return "no folder \"" + file.parent_path().string() + "\" for \"" + value + "\"";
        o.*field = file;
        return {};
    };
}

// The file must already exist when the arguments are parsed, and a folder of that name is refused.
ValueSetter InputFileSetter(std::filesystem::path LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string& value) -> std::string {
        std::error_code ec;
        if (value.empty() || !std::filesystem::is_regular_file(value, ec))
            return "no file \"" + value + "\"";
        o.*field = value;
        return {};
    };
}

// Splits at the first lower-case 'x': "800x600" gives 800 and 600. "800x600x2" leaves "600x2" for
// the height, which ParseCount refuses, and "800X600" has no separator at all.
std::string SetWindowSize(LaunchOptions& o, const std::string& value) {
    auto x = value.find('x');
    auto width = x == std::string::npos ? std::nullopt : ParseCount(value.substr(0, x));
    auto height = x == std::string::npos ? std::nullopt : ParseCount(value.substr(x + 1));
    if (!width || !height || *width < 64 || *height < 64 || *width > 16384 || *height > 16384)
        return "--window must be WIDTHxHEIGHT in pixels (64 to 16384 each), got \"" + value + "\"";
    // The range test above, at most 16384, guarantees that both values fit an int.
    o.windowWidth = static_cast<int>(*width);
    o.windowHeight = static_cast<int>(*height);
    return {};
}

// An empty name is refused because an empty `lang` already means the saved or system language.
std::string SetLanguage(LaunchOptions& o, const std::string& value) {
    if (value.empty())
        return "--lang needs a language name";
    o.lang = value;
    return {};
}

// The URL is parsed here only to refuse a bad one before the run starts; the text itself is what
// gets stored.
std::string SetCloudUrl(LaunchOptions& o, const std::string& value) {
    std::string why;
    if (!WebDavCloudStore::ParseUrl(value, why))
        return "--cloud-url: " + why;
    o.cloudUrl = value;
    return {};
}

// "2027-01-02T09:30:00Z" or with an offset is that instant; with no zone it is the device's local time.
std::string SetStartTime(LaunchOptions& o, const std::string& value) {
    auto time = engine::DateTime::ParseRoundTrip(value);
    if (!time)
        return "--start-time must be a time like 2027-01-02T09:30:00Z (or with +01:00, or no zone for local "
               "time), got \"" +
               value + "\"";
    // Text without a zone parses as Unspecified, which names no instant yet. Marking it Local
    // settles that; a time that came with Z or an offset keeps its kind.
    o.startTime = time->Kind() == engine::DateTimeKind::Unspecified
                      ? engine::DateTime::SpecifyKind(*time, engine::DateTimeKind::Local)
                      : *time;
    return {};
}

// Simple checks shared by several options come from the setter factories, the rest have a function
// of their own. A new output file option also needs an entry in CheckOutputOptions, or only its
// folder is checked.
const std::map<std::string, ValueSetter>& ValueOptions() {
    static const std::map<std::string, ValueSetter> options{
        {"--frames", SetFrames},
        {"--seed", CountSetter(&LaunchOptions::seed, "--seed")},
        {"--data-dir", PathSetter(&LaunchOptions::dataDir, false)},
        {"--assets", PathSetter(&LaunchOptions::assetsDir, true)},
        {"--lang", SetLanguage},
        {"--cloud-dir", PathSetter(&LaunchOptions::cloudDir, true)},
        {"--cloud-url", SetCloudUrl},
        {"--start-time", SetStartTime},
        {"--sim", SetSimSeconds},
        {"--sim-csv", OutputFileSetter(&LaunchOptions::simCsv)},
        {"--script", InputFileSetter(&LaunchOptions::script)},
        {"--ui-dump", OutputFileSetter(&LaunchOptions::uiDump)},
        {"--screenshot", OutputFileSetter(&LaunchOptions::screenshot)},
        {"--window", SetWindowSize},
        {"--analytics-log", OutputFileSetter(&LaunchOptions::analyticsLog)},
    };
    return options;
}

}  // namespace

// When an option is repeated the last value wins: "--seed 1 --seed 2" leaves 2. --help and
// --version only set their fields, so a bad option after them still makes Parse fail.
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
        // Must come before the setter call, which reads args[i + 1].
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // The increment uses up the value, so the loop goes on with the argument after it.
        // Whatever follows a value option is taken as its value, even text that starts with "--".
        if (std::string problem = option->second(options, args[++i]); !problem.empty()) {
            // SetFrames already begins its message with "--frames" and it stays as it is;
            // PathSetter's becomes `--assets: no folder "x"`.
            error = problem.starts_with(arg) ? problem : arg + ": " + problem;  // the message names its option
            return std::nullopt;
        }
    }
    // Tested after the loop, so it holds whichever of the two options came first.
    if (!options.cloudDir.empty() && !options.cloudUrl.empty()) {
        error = "--cloud-dir and --cloud-url cannot be used together";
        return std::nullopt;
    }
    // Once every option is known: whether an output may be written depends on the data folder.
    if (std::string problem = CheckOutputOptions(options); !problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    return options;
}

// The text repeats defaults set in LaunchOptions (seed 1, window 540x960) and names from the two
// tables; a change there must be made here by hand.
std::string LaunchOptions::Usage() {
    return "usage: parkloop [options]\n"
           "\n"
           "  --help            list the options and exit\n"
           "  --version         print the version and exit\n"
           "  --headless        run without a window, sound or rendering\n"
           "  --frames N        run N frames of 1/60 s on the virtual clock, then quit as the app quits\n"
           "                    (without it the game runs in real time until interrupted)\n"
           "  --seed N          seed of the game's random generator (default 1)\n"
           "  --data-dir DIR    where the save files live (default: $XDG_DATA_HOME/parkloop)\n"
           "  --assets DIR      the game's data folder (default: the shipped assets)\n"
           "  --local-time      use the device clock instead of asking internet time sources\n"
           "  --lang NAME       language of the texts for this run (English, Chinese, ChineseTraditional)\n"
           "  --cloud-dir DIR   keep a cloud copy of the record in this folder (one a sync tool shares)\n"
           "  --cloud-url URL   or in this WebDAV folder (https://; the user and password from ~/.netrc)\n"
           "  --start-time T    the trusted time the run starts at, e.g. 2027-01-02T09:30:00Z (no time\n"
           "                    source is asked; with --frames every run replays the same days and waits)\n"
           "\n"
           "  --sim SECONDS     fast-forward SECONDS of play with an automatic player (headless)\n"
           "  --json            print the simulation's summary as JSON\n"
           "  --sim-csv FILE    write one row per minute of simulated play\n"
           "\n"
           "  --script FILE     replay timed pointer presses, releases, drags, taps (by point or by an\n"
           "                    interface object's path) and screenshots\n"
           "  --ui-dump FILE    write the interface tree and the form stack as JSON at quit\n"
           "  --screenshot FILE write the last drawn frame as PNG at quit (window build)\n"
           "  --analytics-log FILE\n"
           "                    write the analytics lines to FILE instead of analytics.jsonl in the\n"
           "                    data folder (nothing leaves the machine)\n"
           "\n"
           "  --window WxH      size of the window in pixels (default 540x960)\n"
           "  --fullscreen      open the window full screen\n";
}
