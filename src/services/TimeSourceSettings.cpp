/*
 * Turns the JSON text of the time-source settings into a checked struct. FromAssets builds the
 * path and calls LoadFile, which reads the whole file and hands its text to FromJson. There each
 * member goes through ReadMember, which picks a typed reader by name, and CheckRanges runs once at
 * the end over the complete result. Failures travel up as false plus an error text, and only
 * FromAssets turns them into a log warning and default values.
 */
#include "services/TimeSourceSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace {

using Json = nlohmann::json;

bool ReadText(const Json& value, std::string& field) {
    if (!value.is_string())
        return false;
    field = value.get<std::string>();
    return true;
}

bool ReadSeconds(const Json& value, double& field) {
    // Zero and negative numbers fail the whole parse here. A tiny positive one passes and is
    // raised later by Clamp: a timeoutSeconds of 0.01 becomes 0.1.
    if (!value.is_number() || !(value.get<double>() > 0))
        return false;
    field = value.get<double>();
    return true;
}

bool ReadServers(const Json& value, std::array<std::string, 2>& field) {
    // The array must hold exactly as many entries as the field, so a list of one or three servers
    // is refused rather than padded or cut.
    if (!value.is_array() || value.size() != field.size())
        return false;
    // All entries are checked before the first is stored, so a bad second entry cannot leave the
    // field half replaced.
    for (const auto& host : value)
        if (!host.is_string())
            return false;
    for (size_t i = 0; i < field.size(); ++i)
        field[i] = value[i].get<std::string>();
    return true;
}

// A limit outside its range is brought into it, with a warning: a time-out of 1e308 s would
// never end a lookup, one of a microsecond would end every lookup at once.
void Clamp(const char* name, double& value, double min, double max) {
    if (value >= min && value <= max)
        return;
    // Only values outside the range get here, so one comparison picks the nearer bound: for
    // timeoutSeconds, 120 becomes 60.
    const double clamped = value < min ? min : max;
    engine::Log::Warning(std::string("time sources: ") + name + " " + std::to_string(value) +
                         " is out of range; using " + std::to_string(clamped));
    value = clamped;
}

// A source asked over plain HTTP is used, but its answer could come from anyone on the way.
void WarnIfNotAuthenticated(const char* name, const std::string& address) {
    if (address.size() >= 7 && std::equal(address.begin(), address.begin() + 7, "http://",
                                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
        engine::Log::Warning(std::string("time sources: ") + name + " " + address +
                             " is plain HTTP; its time is not authenticated");
    }
}

void CheckRanges(TimeSourceSettings& settings) {
    Clamp("timeoutSeconds", settings.timeoutSeconds, TimeSourceSettings::kMinTimeoutSeconds,
          TimeSourceSettings::kMaxTimeoutSeconds);
    Clamp("retrySeconds", settings.retrySeconds, TimeSourceSettings::kMinRetrySeconds,
          TimeSourceSettings::kMaxRetrySeconds);
    WarnIfNotAuthenticated("webPage", settings.webPage);
    WarnIfNotAuthenticated("timeService", settings.timeService);
    for (const std::string& server : settings.timeServers)
        WarnIfNotAuthenticated("timeServers", server);
}

bool ReadMember(const std::string& name, const Json& value, TimeSourceSettings& settings,
                std::string& error) {
    // Two flags keep the two failures apart in the error text: a name no branch knows, and a known
    // name whose reader refused the value. In both cases ok stays false.
    bool known = true;
    bool ok = false;
    if (name == "webPage")
        ok = ReadText(value, settings.webPage);
    else if (name == "timeService")
        ok = ReadText(value, settings.timeService);
    else if (name == "timeServers")
        ok = ReadServers(value, settings.timeServers);
    else if (name == "timeoutSeconds")
        ok = ReadSeconds(value, settings.timeoutSeconds);
    else if (name == "retrySeconds")
        ok = ReadSeconds(value, settings.retrySeconds);
    else if (name == "caBundle")
        ok = ReadText(value, settings.caBundle);
    else
        known = false;
    if (!known)
        error = "unknown setting \"" + name + "\"";
    else if (!ok)
        error = "bad value of \"" + name + "\"";
    return ok;
}

}  // namespace

bool TimeSourceSettings::FromJson(std::string_view text, TimeSourceSettings& out, std::string& error) {
    // With exceptions switched off by the last argument, malformed text comes back as a discarded
    // value, which the next test catches together with valid JSON that is no object.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Parsing starts from the defaults, not from the old content of out, so a member absent from
    // the text gets its default even when out held something else.
    TimeSourceSettings parsed;
    for (const auto& [name, value] : json.items())
        if (!ReadMember(name, value, parsed, error))
            return false;
    CheckRanges(parsed);
    // Reached only after every member was accepted, which is what keeps out unchanged on failure.
    out = parsed;
    return true;
}

bool TimeSourceSettings::LoadFile(const std::filesystem::path& file, TimeSourceSettings& out,
                                  std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    // An empty file yields an empty text, which FromJson then refuses as not a JSON object.
    text << in.rdbuf();
    if (FromJson(text.str(), out, error))
        return true;
    error = file.string() + ": " + error;
    return false;
}

TimeSourceSettings TimeSourceSettings::FromAssets(const std::filesystem::path& assetsDir) {
    TimeSourceSettings settings;
    std::string error;
    if (!LoadFile(assetsDir / "Settings" / "TimeSources.json", settings, error))
        engine::Log::Warning("time sources: " + error + "; using the built-in sources");
    return settings;
}
