#pragma once
#include <cstdint>
#include <memory>

// The phone's vibration motor as a platform plug-in. The desktop has no motor: its vibrator only
// writes each request to the game's debug log (a car pays many times a minute, so only while that log
// is switched on). A backend may throw; callers catch.
class Vibrator {
public:
    virtual ~Vibrator() = default;

    // The installed backend (the logging one until another is installed).
    static std::shared_ptr<Vibrator> GetInstance();
    // Installs the backend of this run; an empty pointer restores the logging one.
    static void SetInstance(std::shared_ptr<Vibrator> vibrator);

    // Vibrates for lMillionSec milliseconds at nAmplitude, on a scale where 255 is the strongest.
    virtual void DoVibrator(int64_t lMillionSec, int32_t nAmplitude) = 0;
};

class LoggingVibrator final : public Vibrator {
public:
    void DoVibrator(int64_t lMillionSec, int32_t nAmplitude) override;
};
