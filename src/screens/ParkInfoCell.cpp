/*
 * Fills one recycled list cell from the park id in its item and handles a tap on it. UpdateContent
 * copies the item, combines the park's config row with the player record, and branches into
 * ShowUnlocked or ShowLocked. The copy in data is what OnClickCell reads later, so a tap acts on
 * the park the cell was last given.
 */
#include "screens/ParkInfoCell.h"

#include <algorithm>
#include <string>

#include "config/ConfigDataMgr.h"
#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/ScreenPark.h"
#include "services/Localization.h"
#include "services/ResMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"
#include "ui/RedDotItem.h"
#include "ui/UIExtend.h"
#include "ui/widgets/ValueBar.h"

namespace {

// False for every id while no park is on screen, so a tap can then travel to any unlocked park.
bool IsCurrentPark(int32_t nParkId) {
    const ScreenPark* park = ScreenPark::Current();
    return park != nullptr && park->ParkID() == nParkId;
}

}  // namespace

void ParkInfoCell::Register(engine::ComponentRegistry& registry) {
    registry.Register<ParkInfoCell>("ParkInfoCell")
        .Reference("imgIcon", &ParkInfoCell::imgIcon)
        .Reference("imgBg", &ParkInfoCell::imgBg)
        .Reference("txtTitle", &ParkInfoCell::txtTitle)
        .Reference("txtIncome", &ParkInfoCell::txtIncome)
        .Reference("txtUnlockLvl", &ParkInfoCell::txtUnlockLvl)
        .Reference("txtUnlockProgress", &ParkInfoCell::txtUnlockProgress)
        .Reference("goLockedFlag", &ParkInfoCell::goLockedFlag)
        .Reference("goUnlockFlag", &ParkInfoCell::goUnlockFlag)
        .Reference("goCurParkFlag", &ParkInfoCell::goCurParkFlag)
        .Reference("goBtnUnlock", &ParkInfoCell::goBtnUnlock)
        .Reference("redDotItem", &ParkInfoCell::redDotItem)
        .Reference("sliderUnlockProgress", &ParkInfoCell::sliderUnlockProgress);
}

void ParkInfoCell::Awake() {
    RegisterHandler("OnClickCell", [this] { OnClickCell(); });
}

void ParkInfoCell::UpdateContent(int) {
    const auto* item = dynamic_cast<const ParkInfoCellData*>(ItemData());
    // Cleared before the item is checked: a cell with no item, or one of another type, then
    // ignores taps instead of travelling to its former park.
    data.reset();
    if (item == nullptr)
        return;
    data = *item;
    const int32_t nParkId = data->nParkId;
    const ParkConfigData* row = ConfigDataMgr::Ins().getParkConfigData(nParkId, false);
    if (row == nullptr)
        return;
    UIExtend::SetText(txtTitle, Localization::Get(row->name));
    if (imgIcon != nullptr)
        if (auto sprite = ResMgr::Ins().GetSpriteResource(row->iconName, ResouceType::Icon))
            imgIcon->SetSprite(sprite->path);
    const GameDataMgr& game = GameDataMgr::Ins();
    const bool bUnlocked = game.IsParkUnlock(nParkId);
    UIExtend::SetActive(goUnlockFlag, bUnlocked);
    UIExtend::SetActive(goLockedFlag, !bUnlocked);
    UIExtend::SetActive(goCurParkFlag, IsCurrentPark(nParkId));
    UIExtend::setGray(imgBg, !bUnlocked);
    UIExtend::setGray(imgIcon, !bUnlocked);
    if (bUnlocked)
        ShowUnlocked(nParkId, game.IsParkNew(nParkId));
    else
        ShowLocked(row->unlockAccountLvl);
    // A recycled cell showed another park a moment ago: its dot follows the new one at once.
    if (redDotItem != nullptr)
        redDotItem->SetTarget(nParkId);
}

// The income text and the button exclude each other, and both are set on each call because a
// recycled cell may still show the other one.
void ParkInfoCell::ShowUnlocked(int32_t nParkId, bool bNew) {
    UIExtend::SetActive(txtIncome != nullptr ? &txtIncome->gameObject() : nullptr, !bNew);
    UIExtend::SetActive(goBtnUnlock, bNew);
    // The rate is per second, so 2.5 a second is shown as 150 a minute.
    if (!bNew)
        UIExtend::SetText(
            txtIncome, ToolsMgr::CountToKorM(GameDataMgr::Ins().GetParkIncomePerSec(nParkId) * 60.0) + "/" +
                           Localization::Get("str_minute"));
}

void ParkInfoCell::ShowLocked(int32_t nUnlockAccountLvl) {
    // The cell may have shown a new park before, with its button still visible.
    UIExtend::SetActive(goBtnUnlock, false);
    const int32_t nAccountLvl = GameDataMgr::Ins().AccountLvl();
    UIExtend::SetText(txtUnlockLvl, "Lv " + std::to_string(nUnlockAccountLvl));
    UIExtend::SetBar(sliderUnlockProgress, static_cast<float>(nUnlockAccountLvl),
                     static_cast<float>(nAccountLvl));
    // Level 15 of a required 20 gives 0.75; without the casts, integer division would give 0. A
    // required level of 0 or less counts as complete, which also avoids dividing by zero.
    const float fProgress = nUnlockAccountLvl > 0
                                ? static_cast<float>(nAccountLvl) / static_cast<float>(nUnlockAccountLvl)
                                : 1.0f;
    // An account level above the required one, say 30 of 20, gives 1.5 and is capped to show as
    // 1.0.
    UIExtend::SetText(txtUnlockProgress, ToolsMgr::GetPercentStrFromFloat(std::min(fProgress, 1.0f)));
}

// Both conditions are read afresh at the tap, not taken from what the cell displayed when it was
// filled.
void ParkInfoCell::OnClickCell() {
    if (!data)
        return;
    const int32_t nParkId = data->nParkId;
    if (!GameDataMgr::Ins().IsParkUnlock(nParkId) || IsCurrentPark(nParkId))
        return;
    GameMgr::Ins().LoadPark(nParkId, GameMgr::kCurrentRoadLvl);
    FormMgr::Ins().PopForm("FormSwitchPark");
}
