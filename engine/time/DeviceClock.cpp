/*
 * Keeps one process-wide clock behind a mutex and hands out shared ownership of it, so a caller
 * still holding a replaced clock can finish reading it.
 */
#include "engine/time/DeviceClock.h"

#include <ctime>
#include <mutex>

namespace engine {

namespace {

std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<DeviceClock>& Installed() {
    static std::shared_ptr<DeviceClock> clock = std::make_shared<SystemDeviceClock>();
    return clock;
}

}  // namespace

std::shared_ptr<DeviceClock> DeviceClock::Current() {
    std::lock_guard lock(ClockMutex());
    return Installed();
}

std::shared_ptr<DeviceClock> DeviceClock::Install(std::shared_ptr<DeviceClock> clock) {
    if (!clock)
        clock = std::make_shared<SystemDeviceClock>();
    std::lock_guard lock(ClockMutex());
    // After the swap the parameter holds the previous clock, which is what gets returned.
    Installed().swap(clock);
    return clock;
}

DateTime SystemDeviceClock::UtcNow() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The division drops any part below 100 ns, so 1,999 ns adds 19 ticks.
    const int64_t ticks =
        DateTime::UnixEpochTicks + int64_t{now.tv_sec} * TimeSpan::TicksPerSecond + now.tv_nsec / 100;
    return DateTime::FromTicks(ticks, DateTimeKind::Utc).value_or(DateTime::UnixEpoch);
}

}  // namespace engine
