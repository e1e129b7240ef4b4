#pragma once
#include <atomic>
#include <memory>

#include "engine/time/DateTime.h"

namespace engine {

// The device's wall clock, which its owner may set to any time. DateTime::Now / UtcNow read the
// current one; tests install a ManualDeviceClock to move it.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime UtcNow() const = 0;

    // The clock in use (the system clock unless one was installed). Thread-safe.
    static std::shared_ptr<DeviceClock> Current();
    // Installs `clock` (nullptr: the system clock again) and returns the previous one.
    static std::shared_ptr<DeviceClock> Install(std::shared_ptr<DeviceClock> clock);
};

// CLOCK_REALTIME.
class SystemDeviceClock final : public DeviceClock {
public:
    DateTime UtcNow() const override;
};

// A clock that stands still until it is set or advanced. A Local time given to it is converted to
// UTC; Utc and Unspecified times are taken as UTC. Thread-safe.
class ManualDeviceClock final : public DeviceClock {
public:
    explicit ManualDeviceClock(DateTime now) { Set(now); }
    DateTime UtcNow() const override { return DateTime(ticks_.load(), DateTimeKind::Utc); }
    void Set(DateTime now) {
        ticks_ = (now.Kind() == DateTimeKind::Local ? now.ToUniversalTime() : now).Ticks();
    }
    void Advance(TimeSpan by) { Set(UtcNow() + by); }

private:
    std::atomic<int64_t> ticks_{0};
};

// Installs a clock for its lifetime, then puts the previous one back.
class ScopedDeviceClock {
public:
    explicit ScopedDeviceClock(std::shared_ptr<DeviceClock> clock)
        : previous_(DeviceClock::Install(std::move(clock))) {}
    ~ScopedDeviceClock() { DeviceClock::Install(previous_); }
    ScopedDeviceClock(const ScopedDeviceClock&) = delete;
    ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;

private:
    std::shared_ptr<DeviceClock> previous_;
};

}  // namespace engine
