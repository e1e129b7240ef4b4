/*
 * Holds the one vibration backend in a slot that is never null: it starts with the logging
 * backend, and SetInstance puts a new logging one there when given an empty pointer.
 */
#include "platform/Vibrator.h"

#include <string>
#include <utility>

#include "base/Debuger.h"

namespace {

std::shared_ptr<Vibrator>& Slot() {
    static std::shared_ptr<Vibrator> vibrator = std::make_shared<LoggingVibrator>();
    return vibrator;
}

}  // namespace

std::shared_ptr<Vibrator> Vibrator::GetInstance() {
    return Slot();
}

void Vibrator::SetInstance(std::shared_ptr<Vibrator> vibrator) {
    Slot() = vibrator ? std::move(vibrator) : std::make_shared<LoggingVibrator>();
}

void LoggingVibrator::DoVibrator(int64_t lMillionSec, int32_t nAmplitude) {
    Debuger::Log("Vibrate " + std::to_string(lMillionSec) + " ms at " + std::to_string(nAmplitude));
}
