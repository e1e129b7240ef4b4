#pragma once
#include <cstdint>

// Short vibrations of the phone, obeying the player's vibration switch.
class VibrateController {
public:
    VibrateController() = delete;

    // Vibrates lMillionSec milliseconds at nAmplitude (255 the strongest) unless vibration is switched
    // off. A failure of the platform's vibrator is logged and ignored.
    static void DoVibrate(int64_t lMillionSec, int32_t nAmplitude);
};
