// Decoration levels, their account-level requirements, advance levels and rates.
#include <string>

#include "economy/GameDataMgr.h"
#include "economy/TableRows.h"
#include "engine/text/NetFormat.h"

namespace {

// Levels 4, 8, 12, ... are advance levels.
constexpr int32_t kAdvanceEvery = 4;

}  // namespace

const DecorateConfigData& GameDataMgr::DecorateRow(int32_t nParkID, eDecorateType decorateType) const {
    const int32_t type = static_cast<int32_t>(decorateType);
    return RequireFirstRow(
        *Round().decorates,
        [&](const DecorateConfigData& row) { return row.ParkID == nParkID && row.type == type; },
        [&] { return "DecorateConfig park " + std::to_string(nParkID) + " type " + std::to_string(type); });
}

// A park not owned, a decoration without an entry and a stored level 0 all read as 0.
// IsParkDecorateUnlock tells the last two apart.
int32_t GameDataMgr::GetParkDecorateLvl(int32_t nParkID, eDecorateType decorateType) const {
    const ParkData* park = GetParkData(nParkID);
    if (park == nullptr)
        return 0;
    const int32_t* lvl = park->dicDecorateLvl.Find(static_cast<int32_t>(decorateType));
    return lvl != nullptr ? *lvl : 0;
}

// The entry itself is the unlock, so a decoration stored at level 0 counts as unlocked.
bool GameDataMgr::IsParkDecorateUnlock(int32_t nParkID, eDecorateType decorateType) const {
    const ParkData* park = GetParkData(nParkID);
    return park != nullptr && park->dicDecorateLvl.ContainsKey(static_cast<int32_t>(decorateType));
}

// The result 0 means there is no further level, and the methods below rely on that. Entry lvl is
// the account level needed to go from lvl to lvl + 1: with {3, 6, 10}, level 0 needs 3, level 2
// needs 10, and level 3 gives 0.
int32_t GameDataMgr::GetParkDecorateNextLvlupAccountLvl(int32_t nParkID, eDecorateType decorateType) const {
    if (GetParkData(nParkID) == nullptr)
        return 0;
    const std::vector<int32_t>& req = DecorateRow(nParkID, decorateType).lvlupAccountLvl;
    // A negative level would become a very large size_t and so fall into the same answer of 0.
    const size_t lvl = static_cast<size_t>(GetParkDecorateLvl(nParkID, decorateType));
    return lvl < req.size() ? req[lvl] : 0;
}

bool GameDataMgr::IsParkDecorateLvlMax(int32_t nParkID, eDecorateType decorateType) const {
    return GetParkDecorateNextLvlupAccountLvl(nParkID, decorateType) == 0;
}

// The test against 0 is needed because an account level would otherwise pass at the maximum, being
// at least 0.
bool GameDataMgr::IsParkDecorateCanLvlup(int32_t nParkID, eDecorateType decorateType) const {
    const int32_t needed = GetParkDecorateNextLvlupAccountLvl(nParkID, decorateType);
    return needed != 0 && playerData_->nAccountLvl >= needed;
}

// Asks only whether the next step lands on an advance level: from level 3 it does, from level 4 it
// does not. Whether the account level allows the step is for IsParkDecorateCanLvlup.
bool GameDataMgr::IsParkDecorateCanAdvance(int32_t nParkID, eDecorateType decorateType) const {
    if (GetParkDecorateNextLvlupAccountLvl(nParkID, decorateType) == 0)
        return false;
    const int32_t next = GetParkDecorateLvl(nParkID, decorateType) + 1;
    return next > 0 && next % kAdvanceEvery == 0;
}

float GameDataMgr::GetParkDecorateParam(int32_t nParkID, eDecorateType decorateType) const {
    const int32_t lvl = GetParkDecorateLvl(nParkID, decorateType);
    if (lvl == 0)
        return 0.0f;
    // Level 1 is stored at index 0, which is why level 0 returns early above. A level past the end
    // of param makes at() throw.
    return DecorateRow(nParkID, decorateType).param.at(static_cast<size_t>(lvl - 1));
}

float GameDataMgr::GetParkDecorateParam_Next(int32_t nParkID, eDecorateType decorateType) const {
    if (GetParkDecorateNextLvlupAccountLvl(nParkID, decorateType) == 0)
        return 0.0f;
    const int32_t lvl = GetParkDecorateLvl(nParkID, decorateType);
    // The current level serves as the index of the next one: at level 2, param[2] is the value of
    // level 3.
    return DecorateRow(nParkID, decorateType).param.at(static_cast<size_t>(lvl));
}

// Refuses only at the maximum; the account level is not compared here, so callers ask
// IsParkDecorateCanLvlup first.
eResultType GameDataMgr::DoAddParkDecorateLvl(int32_t nParkID, eDecorateType decorateType) {
    if (GetParkDecorateNextLvlupAccountLvl(nParkID, decorateType) == 0)
        return eResultType::Fail_LvlMax;
    const int32_t newLvl = GetParkDecorateLvl(nParkID, decorateType) + 1;
    OwnedPark(nParkID).dicDecorateLvl.Set(static_cast<int32_t>(decorateType), newLvl);
    // Light and Ball levels are part of the speed factors kept for the frame, which would
    // otherwise stay at the old level until the next frame.
    ForgetSpeeds();
    SDKMgr::Event(EventId_New::upgrade, SubEventId::upgrade_park_decorate,
                  engine::Format("nParkID_{0}_lvl_{1}", nParkID, newLvl));
    return eResultType::Success;
}
