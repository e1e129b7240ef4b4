/*
 * Passes a vibration request to the platform's vibrator if the player's switch allows it, and
 * turns whatever that call throws into a log line.
 */
#include "services/VibrateController.h"

#include <exception>
#include <string>

#include "economy/GameDataMgr.h"
#include "engine/core/Log.h"
#include "platform/Vibrator.h"

void VibrateController::DoVibrate(int64_t lMillionSec, int32_t nAmplitude) {
    if (!GameDataMgr::Ins().IsGameVibrateOpen())
        return;
    try {
        Vibrator::GetInstance()->DoVibrator(lMillionSec, nAmplitude);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Vibrate failed: ") + e.what());
    } catch (...) {
        // Something other than a std::exception carries no text to log.
        engine::Log::Error("Vibrate failed");
    }
}
