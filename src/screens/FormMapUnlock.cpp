#include "screens/FormMapUnlock.h"

#include <algorithm>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/ui/Label.h"
#include "services/Localization.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

namespace {

// The first park of the table that the account level has not opened yet; none when all are open.
// (The player may own parks out of order, so the park after the newest one says nothing.)
const ParkConfigData* NextLockedPark() {
    const GameDataMgr& data = GameDataMgr::Ins();
    for (const ParkConfigData& row : ConfigDataMgr::Ins().getAllParkConfigData())
        if (!data.IsParkUnlock(row.ID))
            return &row;
    return nullptr;
}

}  // namespace

void FormMapUnlock::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormMapUnlock>(registry, "FormMapUnlock").Reference("txtDesc", &FormMapUnlock::txtDesc);
}

void FormMapUnlock::OnReset() {
    const ParkConfigData* next = NextLockedPark();
    if (next == nullptr || next->unlockAccountLvl <= 0) {
        UIExtend::SetText(txtDesc, Localization::Get("str_allparksopen"));
        return;
    }
    const float fProgress =
        static_cast<float>(GameDataMgr::Ins().AccountLvl()) / static_cast<float>(next->unlockAccountLvl);
    UIExtend::SetText(txtDesc, Localization::Format("str_mapunlockdesc", ToolsMgr::GetPercentStrFromFloat(
                                                                             std::min(fProgress, 1.0f))));
}
