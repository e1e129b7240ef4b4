/*
 * Turns the raw step of each frame into scaled, unscaled and smoothed times, and reads real time
 * from a clock that may be a virtual one.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace engine {
namespace {

// Each frame moves the smoothed step this share of the way to the new step.
constexpr float kSmoothing = 0.2f;

double BootTimeSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

void Clock::Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

RealClock::RealClock() : start_(BootTimeSeconds()) {}

double RealClock::Elapsed() const {
    return BootTimeSeconds() - start_;
}

Time::Time(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

double Time::realtimeSinceStartup() const {
    return clock_->Elapsed();
}

void Time::BeginFrame(float unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    // The first frame takes its step whole, as easing up from 0 would start too low. Later, 0.020
    // with a new step of 0.030 gives 0.022.
    smoothDeltaTime_ =
        frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * kSmoothing;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
