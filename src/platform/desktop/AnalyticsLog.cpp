/*
 * Writes events as JSON lines to a local file whose size it keeps bounded by rotation. Record
 * opens the file on first use, builds the line, rotates if the line would not fit and then appends
 * it. size_ is counted along with the writes, so the disk is asked for the size only on opening.
 * Open and Rotate both leave it matching the stream they opened.
 */
#include "platform/desktop/AnalyticsLog.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

// An empty clock is replaced here because calling an empty std::function throws.
AnalyticsLog::AnalyticsLog(std::filesystem::path file, uintmax_t maxBytes, Clock clock)
    : file_(std::move(file)), maxBytes_(maxBytes), clock_(clock ? std::move(clock) : Clock(UtcNowIso)) {}

AnalyticsLog::~AnalyticsLog() {
    Flush();
}

std::string AnalyticsLog::UtcNowIso() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder is the part within the second: 1234567 ms since the epoch gives 567.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

std::filesystem::path AnalyticsLog::RotatedFile() const {
    std::filesystem::path rotated = file_;
    rotated += ".1";
    return rotated;
}

// Appends to what an earlier run wrote. Anything but a plain file (a pipe, a folder, a device) is
// left alone: the log is switched off for the run, with one line saying why.
bool AnalyticsLog::Open() {
    if (out_.is_open())
        return true;
    if (failed_)
        return false;
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link is refused too, even one that
    // points to a plain file. A path that does not exist yet passes.
    const auto status = std::filesystem::symlink_status(file_, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        engine::Log::Warning("analytics: " + file_.string() +
                             " is not a plain file; no analytics are written");
        failed_ = true;
        return false;
    }
    // An error here needs no handling of its own, since opening the file then fails and is
    // reported.
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ec);
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_) {
        engine::Log::Warning("analytics: cannot write " + file_.string() + "; no analytics are written");
        failed_ = true;
        return false;
    }
    // The size counts what earlier runs wrote, so the limit holds across runs.
    size_ = std::filesystem::file_size(file_, ec);
    if (ec)
        size_ = 0;
    return true;
}

void AnalyticsLog::Rotate() {
    out_.close();
    std::error_code ec;
    // The stream is closed before the rename so that later lines go to the new file, not to the
    // renamed one.
    std::filesystem::rename(file_, RotatedFile(), ec);
    if (ec)
        engine::Log::Warning("analytics: cannot rotate " + file_.string() + ": " + ec.message());
    out_.open(file_, std::ios::binary | std::ios::trunc);
    size_ = 0;
}

void AnalyticsLog::Record(const std::string& event, const std::map<std::string, std::string>& data) {
    if (!Open())
        return;
    nlohmann::ordered_json line;
    line["time"] = clock_();
    line["event"] = event;
    // Set explicitly so that an event without data is written with {} instead of null.
    line["data"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data)
        line["data"][key] = value;
    // An indent of -1 keeps the event on one line. The replace handler substitutes invalid UTF-8,
    // where the default one would throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // With a limit of 100, a 20-byte line still fits after 80 bytes but rotates after 81. An empty
    // file is not rotated, so a line longer than the limit is written whole.
    if (size_ > 0 && size_ + text.size() > maxBytes_)
        Rotate();
    out_ << text;
    size_ += text.size();
}

void AnalyticsLog::Flush() {
    if (out_.is_open())
        out_.flush();
}
