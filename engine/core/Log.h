#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's debug log. Lines go to stderr (or to a sink a test installs) as "[level] message".
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the output; returns the previous sink. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Whether info lines go anywhere (on unless a run turns them off: Write then drops them); a
    // caller that spends much on making a line asks first.
    static bool InfoShown();
    static void SetInfoShown(bool shown);
};

// Installs a sink for its lifetime and collects every line (tests use it to check what was logged).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace engine
