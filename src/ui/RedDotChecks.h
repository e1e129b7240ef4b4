#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "base/GameEnums.h"

// Decides whether a red dot shows, for one target (a park id, a decoration type) or, with
// RedDotChecks::kAnyTarget, for any target.
using RedDotCheckFunc = std::function<bool(int32_t nTarget)>;

// The red-dot type a check answers for.
struct RedDotCheckAttribute {
    eRedDotType redDotType;
};

struct MarkedRedDotCheck {
    RedDotCheckAttribute mark;
    RedDotCheckFunc check;
};

// The checks of the four red-dot types, over the player record. Without a record every check is
// false.
class RedDotChecks {
public:
    static constexpr int32_t kAnyTarget = 2147483647;

    // Every check with its mark, in type order.
    static const std::vector<MarkedRedDotCheck>& All();

    // The park nTarget is unlocked but was never opened; for any target: some unlocked park is.
    static bool Park_HaveNewPark(int32_t nTarget);
    // The decoration type nTarget of the current park can level up; for any target: some can.
    static bool Station_Decorate_CanLvlup(int32_t nTarget);
    // Only for any target: the current park's station, queue or customer rate can level up.
    static bool Station_Station_Canlvlup(int32_t nTarget);
    // Only for any target: a sign-in day is counted and its reward has not been taken.
    static bool Signin_Canget(int32_t nTarget);

    // The park on screen. Until the world controller provides it, the newest owned park.
    static int32_t CurrentParkID();
    // The world controller's source of the park on screen; an empty function restores the default.
    static void SetCurrentParkProvider(std::function<int32_t()> provider);
};
