/*
 * Sends log lines to one process-wide sink, or to stderr while none is set. Info, Warning and
 * Error go through Write, which may drop info lines and otherwise holds a mutex while it outputs.
 * LogCapture swaps in its own sink and restores the previous one when it ends, so nested captures
 * must end in reverse order.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    // Created on first use, so code that logs during static initialization finds it ready.
    static std::mutex mutex;
    return mutex;
}

std::atomic<bool> g_infoShown{true};

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && !InfoShown())
        return;
    // Workers (the save writer, the time lookup) log too, so the sink is used under a lock.
    std::lock_guard<std::mutex> guard(SinkMutex());
    // The sink runs with the mutex held, and the mutex is not recursive: a sink must not write log
    // lines or call SetSink itself.
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

bool Log::InfoShown() {
    return g_infoShown.load(std::memory_order_relaxed);
}

void Log::SetInfoShown(bool shown) {
    g_infoShown.store(shown, std::memory_order_relaxed);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> guard(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink keeps `this`, so the capture must stay at one address until its destructor takes
    // the sink out.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
        lines_.push_back(std::string("[") + LevelName(level) + "] " + std::string(message));
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace engine
