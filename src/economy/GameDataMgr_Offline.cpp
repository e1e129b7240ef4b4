// The offline reward and the daily sign-in with its daily refills.
#include <algorithm>
#include <string>

#include "economy/GameDataMgr.h"
#include "services/TimeHandler.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"
#include "ui/RedDotMgr.h"

namespace {

// The offline reward starts once park 1 has passed this car-count level.
constexpr int32_t kOfflineRewardCarcountLvl = 12;
const engine::TimeSpan kOfflineMinAbsence = engine::TimeSpan::FromMinutes(5);
// Taken as a float on purpose: the reward pays 0.0020000000949949026 of the income per second away.
constexpr float kOfflineIncomeShare = 0.002f;
// The last day with a reward of its own; Global().signinRewardCount needs an entry for each of
// these days.
constexpr int32_t kSigninDays = 7;

// The car that sign-in days 2, 5 and 7 give; 0 for the diamond days.
int32_t SigninRewardCar(int32_t day) {
    switch (day) {
        case 2:
            return 6;
        case 5:
            return 12;
        case 7:
            return 18;
        default:
            return 0;
    }
}

}  // namespace

void GameDataMgr::CheckOfflineReward() {
    if (!bInited_)
        return;
    const ParkData* firstPark = GetParkData(1);
    if (firstPark == nullptr || firstPark->nCarcountLvl <= kOfflineRewardCarcountLvl)
        return;
    // A clock that went backwards gives a negative span: no reward screen.
    if (OfflineSpan() > kOfflineMinAbsence)
        FormMgr::Ins().pushPopForm("FormOfflineReward", {});
}

// Only the newest park pays, at its present income. With a cap of 120 minutes, ten hours away and
// 1000 gold per second, the reward is about 7200 * 1000 * 0.002 = 14400.
double GameDataMgr::GetOfflineRewardGold() const {
    const engine::TimeSpan cap = engine::TimeSpan::FromMinutes(Global().offlineRewardMaxMin);
    // A negative span becomes zero here, so a clock set back cannot produce negative gold.
    const engine::TimeSpan away = std::clamp(OfflineSpan(), engine::TimeSpan::Zero, cap);
    return GetParkIncomePerSec(GetNewestParkData().nId) * away.TotalSeconds() *
           static_cast<double>(kOfflineIncomeShare);
}

engine::TimeSpan GameDataMgr::OfflineSpan() const {
    const engine::DateTime now = TimeHandler::Now();
    // The absence ends where the session began, so time spent playing is not counted: left at
    // 8:00, started at 9:00, now 9:30 gives one hour. If the clock now reads earlier than the
    // start, the present time is used.
    const engine::DateTime until = dtSessionStart_ < now ? dtSessionStart_ : now;
    return until - playerData_->dtOfflineTime;
}

void GameDataMgr::BeginSession() {
    // The null test has to come first, as the last condition reads the record. If the player has
    // not left since the start, the old start stays, so a repeated call does not lengthen the
    // absence.
    const bool bLeftSinceStart = playerData_ == nullptr || dtSessionStart_ == engine::DateTime::MinValue ||
                                 playerData_->dtOfflineTime >= dtSessionStart_;
    if (bLeftSinceStart)
        dtSessionStart_ = TimeHandler::Now();
}

void GameDataMgr::CheckSignIn() {
    const engine::DateTime now = TimeHandler::Now();
    PlayerData& data = *playerData_;
    // Runs once per day. The tries are set, not added, so unused ones do not carry over. Missed
    // days do not reset the total: sign-ins on Monday and Thursday count as 2.
    if (!ToolsMgr::DayEquals(now, data.dateTimeLastSignin)) {
        const GlobalConfigData& global = Global();
        data.dateTimeLastSignin = now;
        data.nSigninTotalDays += 1;
        data.nTurnTableAdFreeRemainTimes = global.turnTableFreeTimes;
        data.nGarageAdFreeRemainTimes = global.garageFreeTimes;
        data.nAdGoldx2LookTimes = 0;
        data.nLookedAdCount = 0;
    } else if (data.nSigninTotalDays == 0) {
        // A record already dated today but with no day counted gets day 1; with 0,
        // DoGetSigninReward would return without paying.
        data.nSigninTotalDays = 1;
    }
}

int32_t GameDataMgr::SigninTotalDays() const {
    // The stored total keeps growing while the reward day stops at the last one: a total of 10
    // gives day 7.
    return std::min(playerData_->nSigninTotalDays, kSigninDays);
}

bool GameDataMgr::IsSigninRewardGetted(int32_t nDay) const {
    return playerData_->nSigninRewardGettedDays.Contains(nDay);
}

void GameDataMgr::DoGetSigninReward(bool bDouble) {
    const int32_t day = SigninTotalDays();
    if (day < 1)
        return;  // no day counted yet
    playerData_->nSigninRewardGettedDays.Add(day);
    // Days start at 1 and the list at 0, so day 3 reads index 2. The list is read on car days too,
    // although the count is not used there.
    const int32_t count = Global().signinRewardCount.at(static_cast<size_t>(day - 1));
    if (const int32_t carId = SigninRewardCar(day)) {
        // Doubling a car means getting it twice: a new car arrives and gains a level, and one
        // already owned gains two.
        GetCar(carId);
        if (bDouble)
            GetCar(carId);
    } else {
        // A count of 50 pays 50 diamonds, or 100 when doubled, on top of what the player holds.
        SetDiamond(Diamond() + static_cast<double>(count * (bDouble ? 2 : 1)));
        ToolsMgr::ShowGetDiamondEff();
    }
    RedDotMgr::Ins().Notify({eRedDotType::Signin_Canget});
    SDKMgr::Event(EventId_New::task, SubEventId::task_signin, "Day_" + std::to_string(day));
}
