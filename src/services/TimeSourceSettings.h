#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// Where the trusted clock asks for the time, read from the settings asset "Settings/TimeSources".
// An address without a scheme is asked over HTTPS.
struct TimeSourceSettings {
    std::string webPage = "https://www.wikipedia.org/";       // its "date" header
    std::string timeService = "https://tycho.usno.navy.mil";  // answers milliseconds since 1970
    std::array<std::string, 2> timeServers = {"time.google.com",
                                              "time.cloudflare.com"};  // their "date" headers
    double timeoutSeconds = 5.0;                                       // each source's limit
    double retrySeconds = 10.0;  // after a lookup without a network time
    std::string caBundle;        // PEM file of trusted authorities; empty: the system's

    static constexpr double kMinTimeoutSeconds = 0.1, kMaxTimeoutSeconds = 60.0;
    static constexpr double kMinRetrySeconds = 1.0, kMaxRetrySeconds = 3600.0;

    // Parses {"webPage": "...", ...}. A member missing from the text keeps its default; an unknown
    // member, a value of the wrong type or a limit that is not positive fails with `error` set.
    // A limit outside its range above is brought into it, and a source asked over plain HTTP is
    // accepted; each with a warning in the log.
    static bool FromJson(std::string_view text, TimeSourceSettings& out, std::string& error);
    // Reads the asset file; on failure `out` is untouched and `error` says why.
    static bool LoadFile(const std::filesystem::path& file, TimeSourceSettings& out, std::string& error);
    // The settings asset of an assets folder; the defaults, with a warning in the log, when it is
    // missing or damaged.
    static TimeSourceSettings FromAssets(const std::filesystem::path& assetsDir);
};
