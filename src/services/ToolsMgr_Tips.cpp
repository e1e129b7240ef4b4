/*
 * Hands messages, dialogs and effects to the managers that present them. Tips narrow down to one
 * call: a result becomes a localization key, the key becomes text, and ShowTips passes it to
 * FormMgr in a fixed colour. Dialogs and the item pop-up travel as a form name with an ordered
 * list of arguments, while the gold and diamond effects are a sound plus a published message.
 */
#include <string>

#include "engine/core/Log.h"
#include "services/GameMsg.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace {

constexpr std::string_view kTipColour = "#FFFFFF";
constexpr int32_t kGetGoldSoundID = 7;
constexpr int32_t kGetDiamondSoundID = 8;

// Fail and Success share the null result, which ShowResultTips takes as nothing to show. The
// switch has no default, so a compiler that checks enum switches can point out a newly added
// result.
const char* ResultTipKey(eResultType resultType) {
    switch (resultType) {
        case eResultType::Fail_Lack_Gold:
            return "str_lack_gold";
        case eResultType::Fail_Lack_Diamond:
            return "str_lack_diamond";
        case eResultType::Fail_Lack_Item:
            return "str_lack_item";
        case eResultType::Fail_LvlMax:
            return "str_lvlfull";
        case eResultType::Fail:
        case eResultType::Success:
            break;
    }
    return nullptr;
}

}  // namespace

void ToolsMgr::ShowTips(std::string_view strTips) {
    FormMgr::Ins().ShowTipsMsg(strTips, kTipColour);
}

void ToolsMgr::ShowTipsByKey(std::string_view strLocalizationKey) {
    ShowTips(Localization::Get(strLocalizationKey));
}

void ToolsMgr::ShowResultTips(eResultType resultType) {
    if (const char* key = ResultTipKey(resultType))
        ShowTipsByKey(key);
}

void ToolsMgr::ShowDialog(std::string_view strContent, std::string_view strChoice1,
                          std::string_view strChoice2, std::function<void()> OnChoice1,
                          std::function<void()> OnChoice2, std::function<void()> OnClose) {
    // The texts are copied into strings because a view does not keep its characters alive once the
    // caller's buffer goes. An omitted OnClose still takes the sixth place, as an empty function.
    FormMgr::Ins().pushPopForm("FormDialog",
                               {std::string(strContent), std::string(strChoice1), std::string(strChoice2),
                                std::move(OnChoice1), std::move(OnChoice2), std::move(OnClose)});
}

void ToolsMgr::ShowDialog(std::string_view strContent, std::function<void()> OnChoice1,
                          std::function<void()> OnChoice2) {
    // Passes no OnClose, so closing this dialog without a choice runs neither callback.
    ShowDialog(strContent, Localization::Get("str_ok"), Localization::Get("str_cancel"), std::move(OnChoice1),
               std::move(OnChoice2));
}

void ToolsMgr::ShowGetGoldEff() {
    GameSoundMgr::Ins().PlaySound(kGetGoldSoundID);
    MsgMgr::Ins().Publish(GameMsg::Main_ShowGetGoldEff);
}

void ToolsMgr::ShowGetDiamondEff() {
    GameSoundMgr::Ins().PlaySound(kGetDiamondSoundID);
    MsgMgr::Ins().Publish(GameMsg::Main_ShowGetDiamondEff);
}

void ToolsMgr::ShowGetItemForm(eItemType itemType, double dbCount, bool bShowx3Get,
                               bool bGetItemWhenShowForm) {
    FormMgr::Ins().pushPopForm("FormGetItem", {itemType, dbCount, bShowx3Get, bGetItemWhenShowForm});
}
