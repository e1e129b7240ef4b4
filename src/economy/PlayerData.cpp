#include "economy/PlayerData.h"

#include <bit>
#include <tuple>

namespace {

uint64_t Bits(double d) {
    return std::bit_cast<uint64_t>(d);
}
uint64_t Raw(const engine::DateTime& d) {
    return d.ToBinaryRaw();
}

auto Tie(const PlayerData& p) {
    return std::tie(p.nVersion, p.lSaveVersion, p.currentLanguage, p.bIsGameBGMOpen, p.bIsGameSoundOpen,
                    p.bIsVibrateOpen, p.nAccountLvl, p.mDicGuideData, p.dicOwnParkData, p.dicOwnCarData,
                    p.UnlockParkIDs, p.UnlockCarIDs, p.nAdGoldx2LookTimes, p.unlockFuncs, p.bParkUnlockShowed,
                    p.bFirstFlyBonus, p.nGarageAdFreeRemainTimes, p.nTurnTableAdFreeRemainTimes,
                    p.bFirstManagerBuyed, p.bFirstExModeBuyed, p.bFirstTurnTableBuyed, p.bFirstEventBtnBuyed,
                    p.nLookedAdCount, p.bGetAdTaskReward1, p.bGetAdTaskReward2, p.nSigninTotalDays,
                    p.nSigninRewardGettedDays);
}

}  // namespace

bool PlayerData::operator==(const PlayerData& other) const {
    return Tie(*this) == Tie(other) && Bits(dbDiamond) == Bits(other.dbDiamond) &&
           Bits(dbGold) == Bits(other.dbGold) && Bits(dbExp) == Bits(other.dbExp) &&
           Raw(dtDrawCarFree) == Raw(other.dtDrawCarFree) && Raw(dtOfflineTime) == Raw(other.dtOfflineTime) &&
           Raw(dateTimeLastSignin) == Raw(other.dateTimeLastSignin);
}
