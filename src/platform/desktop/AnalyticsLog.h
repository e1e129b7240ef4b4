#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

// The analytics of a machine without an analytics service: every event as one JSON line
// {"time": "...Z", "event": name, "data": {key: value}} in a local file, which nothing sends
// anywhere. When a line would take the file past `maxBytes`, the file becomes FILE.1 (replacing
// the one before) and a new file starts. Lines are buffered and written out by Flush, at the latest
// when the log closes.
class AnalyticsLog {
public:
    static constexpr uintmax_t kDefaultMaxBytes = 1024 * 1024;
    using Clock = std::function<std::string()>;  // the time stamp of a line

    explicit AnalyticsLog(std::filesystem::path file, uintmax_t maxBytes = kDefaultMaxBytes,
                          Clock clock = {});
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void Record(const std::string& event, const std::map<std::string, std::string>& data);
    void Flush();
    const std::filesystem::path& file() const { return file_; }
    // The older file a rotation leaves: FILE.1.
    std::filesystem::path RotatedFile() const;

    // The device clock in UTC, "2027-01-02T11:30:00.123Z".
    static std::string UtcNowIso();

private:
    bool Open();
    void Rotate();

    std::filesystem::path file_;
    uintmax_t maxBytes_;
    Clock clock_;
    std::ofstream out_;
    uintmax_t size_ = 0;
    bool failed_ = false;  // said once; nothing more is written
};
