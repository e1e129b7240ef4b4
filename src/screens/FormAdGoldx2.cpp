/*
 * Offers double gold for a reward video and shows the day's views as lit dots. OnReset writes the
 * texts and colours the dots from the stored count, while a click passes OnGoldx2Reward on as the
 * video's callback. That callback changes the player data first and then marks the form dirty.
 */
#include "screens/FormAdGoldx2.h"

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/Localization.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

namespace {

engine::Image* DotImage(engine::GameObject* dot) {
    return dot != nullptr ? dot->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void FormAdGoldx2::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickAd_Goldx2", [this] { OnClickAd_Goldx2(); });
    // The lit colour comes from the first dot as laid out, so it must be read before OnReset
    // recolours the dots. Without a dot or its image the default white stays.
    if (engine::Image* first = DotImage(listImgDots.empty() ? nullptr : listImgDots.front()))
        clrDot_Reach = first->color;
}

void FormAdGoldx2::OnShow() {
    BeginOpening();
}

void FormAdGoldx2::OnReset() {
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    UIExtend::SetText(txtDesc, engine::Format(Localization::Get("str_desc_goldx2"),
                                              global != nullptr ? global->goldx2Sec : 0));
    UIExtend::SetText(txtExtraDiamondDesc, engine::Format(Localization::Get("str_extradiamond"),
                                                          static_cast<int32_t>(dbExtraDiamond)));
    const int32_t nLooked = GameDataMgr::Ins().AdGoldx2LookTimes();
    // With two views, dots 0 and 1 are lit and the rest grey; a count above the number of dots
    // simply lights them all.
    for (size_t i = 0; i < listImgDots.size(); ++i)
        if (engine::Image* dot = DotImage(listImgDots[i]))
            dot->color = static_cast<int32_t>(i) < nLooked ? clrDot_Reach : clrDot_NotReach;
}

void FormAdGoldx2::OnClickAd_Goldx2() {
    ShowRewardVideo([this] { OnGoldx2Reward(); }, SubEventId_AD::goldx2_normal);
}

void FormAdGoldx2::OnGoldx2Reward() {
    GameDataMgr& data = GameDataMgr::Ins();
    data.AddGoldx2Time();
    data.AddAdGoldx2LookTimes();  // the sixth view of the day pays the extra diamonds
    Dirty(true);
}

void FormAdGoldx2::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormAdGoldx2>(registry, "FormAdGoldx2")
        .Reference("txtDesc", &FormAdGoldx2::txtDesc)
        .Reference("txtExtraDiamondDesc", &FormAdGoldx2::txtExtraDiamondDesc)
        .References("listImgDots", &FormAdGoldx2::listImgDots);
}
