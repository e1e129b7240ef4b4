/*
 * Runs a timed break and reports once whether it was earned. Begin stores the length and the
 * callback, Update counts down and redraws, and OnClickCollect marks the break earned once the
 * time is up. Both that button and any earlier closing end in OnClose, which hands the result to
 * the callback.
 */
#include "screens/FormHouseAd.h"

#include <cmath>
#include <string>
#include <utility>

#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/Localization.h"
#include "ui/FormFields.h"

void FormHouseAd::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormHouseAd>(registry, "FormHouseAd")
        .Reference("txtCountdown", &FormHouseAd::txtCountdown)
        .Reference("txtTip", &FormHouseAd::txtTip)
        .Reference("imgPark", &FormHouseAd::imgPark)
        .Reference("goCollect", &FormHouseAd::goCollect);
}

void FormHouseAd::Awake() {
    Form::Awake();
    RegisterHandler("OnClickCollect", [this] { OnClickCollect(); });
}

void FormHouseAd::Begin(double seconds, OnEnd onEnd) {
    remaining_ = seconds > 0.0 ? seconds : 0.0;
    earned_ = false;
    onEnd_ = std::move(onEnd);
    ++tipIndex_;
    Dirty(true);
}

// Each break shows the next tip, so that a player who takes several sees them all.
void FormHouseAd::OnReset() {
    // Turns the running count into a tip number from 1 to 5: count 1 gives 1, 5 gives 5 and 6
    // gives 1 again. Adding kTipCount keeps the remainder from going negative while the count is
    // still 0.
    if (txtTip != nullptr)
        txtTip->SetText(Localization::Get("str_housead_tip_" +
                                          std::to_string((tipIndex_ - 1 + kTipCount) % kTipCount + 1)));
    if (imgPark != nullptr) {
        GameDataMgr& data = GameDataMgr::Ins();
        const int32_t park = data.HasPlayerData() ? data.GetNewestParkData().nId : 1;
        imgPark->SetSprite("Sprite/Icon/icon_park_" + std::to_string(park));
    }
    ShowRemaining();
}

void FormHouseAd::Update() {
    if (remaining_ <= 0.0)
        return;
    remaining_ -= engine::Engine::Current().time().unscaledDeltaTime();
    if (remaining_ < 0.0)
        remaining_ = 0.0;
    ShowRemaining();
}

void FormHouseAd::ShowRemaining() {
    const bool done = remaining_ <= 0.0;
    if (goCollect != nullptr)
        goCollect->SetActive(done);
    if (txtCountdown == nullptr)
        return;
    // Rounded up, so 4.2 seconds left reads as 5 and the countdown never shows 0 before it is
    // done.
    txtCountdown->SetText(done ? Localization::Get("str_housead_ready")
                               : engine::Format(Localization::Get("str_housead_countdown"),
                                                static_cast<int32_t>(std::ceil(remaining_))));
}

void FormHouseAd::OnClickCollect() {
    if (remaining_ > 0.0 || !onEnd_)
        return;
    earned_ = true;
    CloseSelf();
}

// Every way of hiding the form ends the break; only Collect has earned it.
void FormHouseAd::OnClose() {
    // onEnd_ is emptied before the call, so a second OnClose reports nothing and a callback that
    // begins a new break keeps its own onEnd_.
    if (OnEnd onEnd = std::exchange(onEnd_, nullptr))
        onEnd(earned_);
}
