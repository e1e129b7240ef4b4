/*
 * Answers the game's requests for forms without showing any: the push calls return null, and three
 * pop-ups have an effect on the player data or the message bus instead. Parameters are read by
 * position and type, and one that is absent or of another type reads as null, which the callers
 * check before they act.
 */
#include "sim/SimFormMgr.h"

#include <any>

#include "economy/EconomyTypes.h"
#include "economy/GameDataMgr.h"
#include "park/FlyBonus.h"
#include "services/MsgMgr.h"

namespace {

template <class T>
const T* Arg(const FormParam& param, size_t index) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing. The type must
    // match exactly: an int is not found as a double.
    return index < param.size() ? std::any_cast<T>(&param[index]) : nullptr;
}

}  // namespace

Form* SimFormMgr::pushForm(std::string_view /*strFormName*/, FormParam /*param*/) {
    return nullptr;
}

Form* SimFormMgr::pushPopForm(std::string_view strFormName, FormParam param) {
    // Recorded before the name is examined, so pop-ups without an effect are listed too.
    popUps_.emplace_back(strFormName);
    if (strFormName == "FormGetItem")
        CollectItem(param);
    else if (strFormName == "FormGetFlyBonus")
        CollectFlyBonus(param);
    else if (strFormName == "FormRobberTips")
        MsgMgr::Ins().Publish(GameMsg::Park_ShowRobberGuide);
    return nullptr;
}

bool SimFormMgr::IsTopFormInStack(std::string_view strFormName) const {
    return strFormName == "FormMain";
}

void SimFormMgr::ShowTipsMsg(std::string_view /*msg*/, std::string_view /*colorHtml*/) {}

void SimFormMgr::ShowFormGuide(FormParam param) {
    if (const auto* step = Arg<int32_t>(param, 0))
        GameDataMgr::Ins().SetGuideDataShowed(*step);
}

// (item type, count, offers the triple, already given): a gift not yet given is collected once.
void SimFormMgr::CollectItem(const FormParam& param) {
    const auto* type = Arg<eItemType>(param, 0);
    const auto* count = Arg<double>(param, 1);
    const auto* given = Arg<bool>(param, 3);
    // Type and count are required, while a missing flag counts as not yet given: (Gold, 50.0,
    // true, false) adds 50 gold.
    if (type == nullptr || count == nullptr || (given != nullptr && *given))
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    if (*type == eItemType::Gold)
        data.SetGold(data.Gold() + *count);
    else if (*type == eItemType::Diamond)
        data.SetDiamond(data.Diamond() + *count);
}

// The advertised kinds pay only after a video, which this player does not watch.
void SimFormMgr::CollectFlyBonus(const FormParam& param) {
    const auto* type = Arg<eFlyBonusType>(param, 0);
    const auto* gold = Arg<double>(param, 1);
    if (type == nullptr || gold == nullptr)
        return;
    if (*type == eFlyBonusType::Gold_Small || *type == eFlyBonusType::Gold_Large) {
        GameDataMgr& data = GameDataMgr::Ins();
        data.SetGold(data.Gold() + *gold);
    }
}
