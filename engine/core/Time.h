#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Where real (wall) time comes from. The real clock reads CLOCK_BOOTTIME, so it keeps counting
// while the machine sleeps; the virtual clock only moves when the frame loop advances it.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was created.
    virtual double Elapsed() const = 0;
    // Waits `seconds` of this clock (the frame loop's pacing).
    virtual void Sleep(double seconds);
};

class RealClock final : public Clock {
public:
    RealClock();
    double Elapsed() const override;

private:
    double start_;
};

class VirtualClock final : public Clock {
public:
    double Elapsed() const override { return elapsed_; }
    void Advance(double seconds) { elapsed_ += seconds; }
    void Sleep(double seconds) override { Advance(seconds); }

private:
    double elapsed_ = 0.0;
};

// Frame timing as the game reads it.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime() const { return deltaTime_; }                  // scaled frame step
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // raw frame step
    // The scaled frame step smoothed over the last frames (steady motion through an uneven frame).
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return time_; }  // scaled time since start
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const;  // from the clock, not the frames
    uint64_t frameCount() const { return frameCount_; }
    // Scaled seconds since the last scene that replaced the others finished loading.
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    void MarkLevelLoaded() { levelLoadTime_ = time_; }

    explicit Time(std::shared_ptr<Clock> clock);
    const std::shared_ptr<Clock>& clock() const { return clock_; }

    // Called by the frame loop at the start of each frame.
    void BeginFrame(float unscaledDt);

private:
    std::shared_ptr<Clock> clock_;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    uint64_t frameCount_ = 0;
};

}  // namespace engine
