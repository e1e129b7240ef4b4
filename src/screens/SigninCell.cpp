/*
 * Draws one calendar day from the stored day number, the player record and the config tables.
 * SetData only stores the day; OnReset does the drawing and leaves the cell untouched while no day
 * is set. SigninRewardCar decides between the two kinds of reward, with 0 meaning diamonds.
 */
#include "screens/SigninCell.h"

#include <string>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/Localization.h"
#include "services/ResMgr.h"
#include "ui/UIExtend.h"

namespace {

constexpr const char* kDiamondIcon = "Sprite/Icon/icon_Diamond";

}  // namespace

void SigninCell::Register(engine::ComponentRegistry& registry) {
    registry.Register<SigninCell>("SigninCell")
        .Reference("txtDay", &SigninCell::txtDay)
        .Reference("txtRewardCount", &SigninCell::txtRewardCount)
        .Reference("imgBg", &SigninCell::imgBg)
        .Reference("imgReward", &SigninCell::imgReward)
        .Reference("goGetted", &SigninCell::goGetted)
        .Colour("clrBgNormal", &SigninCell::clrBgNormal)
        .Colour("clrBgHighLight", &SigninCell::clrBgHighLight);
}

// A car day's table amount is 0: the cell shows the car itself, once.
void SigninCell::OnReset() {
    if (!data)
        return;
    GameDataMgr& game = GameDataMgr::Ins();
    const int32_t nDay = data->nDay;
    UIExtend::SetText(txtDay, Localization::Format("str_nday", nDay));
    const int32_t nCar = GameDataMgr::SigninRewardCar(nDay);
    if (nCar != 0) {
        UIExtend::SetText(txtRewardCount, "x1");
        const CarConfigData* car = ConfigDataMgr::Ins().getCarConfigData(nCar, false);
        if (imgReward != nullptr && car != nullptr)
            if (auto sprite = ResMgr::Ins().GetSpriteResource(car->templateName, ResouceType::Car))
                imgReward->SetSprite(sprite->path);
    } else {
        const GlobalConfigData* global = ConfigDataMgr::GlobalData();
        // The conditional produces a temporary vector, either a copy of the table or an empty one,
        // and the const reference keeps it alive until the end of this block.
        const auto& counts = global != nullptr ? global->signinRewardCount : std::vector<int32_t>{};
        // Day 1 reads entry 0. Day 0 would give -1, which turns into the largest size_t and fails
        // the bounds test below, just as a day past the end does; both leave the text empty.
        const size_t index = static_cast<size_t>(nDay - 1);
        UIExtend::SetText(txtRewardCount, index < counts.size() ? std::to_string(counts[index]) : "");
        if (imgReward != nullptr)
            imgReward->SetSprite(kDiamondIcon);
    }
    UIExtend::SetActive(goGetted, game.IsSigninRewardGetted(nDay));
    // Both colours are assigned explicitly, so a cell that was highlighted earlier returns to
    // normal.
    if (imgBg != nullptr)
        imgBg->color = nDay == game.SigninTotalDays() ? clrBgHighLight : clrBgNormal;
}
