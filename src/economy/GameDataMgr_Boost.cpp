// Timed boosts, the advertisement counters and tasks, and the two modes.
#include <algorithm>

#include "economy/GameDataMgr.h"
#include "economy/TableRows.h"
#include "engine/core/Engine.h"
#include "services/GameSoundMgr.h"
#include "services/TimeHandler.h"
#include "services/TimerMgr.h"
#include "services/ToolsMgr.h"

namespace {

constexpr int32_t kGoldx2SoundID = 11;
constexpr int32_t kExpx2SoundID = 12;
constexpr int32_t kSpeedx2SoundID = 13;
// The sixth gold-boost advertisement of a day pays this many diamonds.
constexpr int32_t kGoldx2DotCount = 6;
constexpr double kGoldx2DotsDiamonds = 100.0;

}  // namespace

// Takes the later of the end time and now, then adds the seconds. With 40 seconds left, a
// 60-second boost ends 100 seconds from now; one that ran out an hour ago ends 60 seconds from
// now.
void GameDataMgr::ExtendBoost(engine::DateTime& dtEnd, double seconds) {
    const engine::DateTime now = TimeHandler::Now();
    dtEnd = std::max(dtEnd, now).AddSeconds(seconds);
}

void GameDataMgr::AddGoldx2Time() {
    GameSoundMgr::Ins().PlaySound(kGoldx2SoundID);
    ExtendBoost(DtAdGoldx2End_, Global().goldx2Sec);
}

// A type without a table row throws before any sound plays or end time moves. A type that has a
// row but is neither of the two below changes nothing.
void GameDataMgr::AddEventEffTime(eEventBtnType eventType) {
    const EventBtnConfigData* row = GetEventBtnConfigByType(eventType);
    if (row == nullptr)
        throw MissingTableRow("EventBtnConfig has no row of event type " +
                              std::to_string(static_cast<int32_t>(eventType)));
    if (row->EventType == static_cast<int32_t>(eEventBtnType::Expx2)) {
        GameSoundMgr::Ins().PlaySound(kExpx2SoundID);
        ExtendBoost(DtEventEnd_Expx2_, row->EffSec);
    } else if (row->EventType == static_cast<int32_t>(eEventBtnType::Speedx2)) {
        GameSoundMgr::Ins().PlaySound(kSpeedx2SoundID);
        ExtendBoost(DtEventEnd_Speedx2_, row->EffSec);
        // The flag and park factors kept earlier this frame predate the new end time; without
        // this, cars would go on using them until the next frame.
        ForgetSpeeds();
    }
}

const EventBtnConfigData* GameDataMgr::GetEventBtnConfigByType(eEventBtnType eventType) const {
    return FindFirstRow(Config().getAllEventBtnConfigData(), [&](const EventBtnConfigData& row) {
        return row.EventType == static_cast<int32_t>(eventType);
    });
}

bool GameDataMgr::IsInAdGoldx2() const {
    // The comparison is strict, so the boost is already over at the end time itself.
    return TimeHandler::Now() < DtAdGoldx2End_;
}
bool GameDataMgr::WorkOutSpeedx2() const {
    const bool inBoost = TimeHandler::Now() < DtEventEnd_Speedx2_;
    if (!engine::Engine::HasCurrent())
        return inBoost;
    // Stored through KeptForThisFrame so that the flag never sits beside park factors of an
    // earlier frame.
    KeptForThisFrame().speedx2 = inBoost;
    return inBoost;
}
bool GameDataMgr::IsInEventAd_Expx2() const {
    return TimeHandler::Now() < DtEventEnd_Expx2_;
}

void GameDataMgr::EnterAdCommonCd() {
    CommonAdCanClickTime_ = TimeHandler::Now().AddSeconds(Global().adCommonCD);
}

void GameDataMgr::AddLookedAdCount() {
    const int32_t videosOfTask2 = Global().adTaskInfo.at(2);
    // With a limit of 8, a count of 8 stays 8, and a stored -3 becomes 0.
    playerData_->nLookedAdCount = std::clamp(playerData_->nLookedAdCount + 1, 0, videosOfTask2);
}

bool GameDataMgr::AddAdGoldx2LookTimes() {
    playerData_->nAdGoldx2LookTimes += 1;
    // Tests for equality, so only the step from 5 to 6 pays; the seventh viewing still counts but
    // returns false.
    if (playerData_->nAdGoldx2LookTimes != kGoldx2DotCount)
        return false;
    SetDiamond(Diamond() + kGoldx2DotsDiamonds);
    ToolsMgr::ShowGetDiamondEff();
    return true;
}

bool GameDataMgr::IsHaveAdTaskRewardGet() const {
    // The first reward not yet taken sets the target. With entries 3, 5, 8 and 4 videos watched,
    // this is true until reward 1 is taken, then false until the count reaches 8.
    const std::vector<int32_t>& tasks = Global().adTaskInfo;
    int32_t target = 0;
    if (!playerData_->bGetAdTaskReward1)
        target = tasks.at(0);
    else if (!playerData_->bGetAdTaskReward2)
        target = tasks.at(2);
    else
        return false;
    return playerData_->nLookedAdCount >= target;
}

bool GameDataMgr::IsInManagerMode() const {
    // The mode follows from the timer alone, so it ends when the remaining time reaches zero.
    return TimerMgr::Ins().GetTimerRemainTime(eTimerName::Station_Manager) > 0.0f;
}

bool GameDataMgr::IsInExMode() const {
    return TimerMgr::Ins().GetTimerRemainTime(eTimerName::Station_ExMode) > 0.0f;
}
