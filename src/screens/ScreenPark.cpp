#include "screens/ScreenPark.h"

#include <utility>

namespace {

std::shared_ptr<ScreenPark>& Slot() {
    static std::shared_ptr<ScreenPark> park;
    return park;
}

}  // namespace

ScreenPark* ScreenPark::Current() {
    return Slot().get();
}

void ScreenPark::SetCurrent(std::shared_ptr<ScreenPark> park) {
    Slot() = std::move(park);
}
