/*
 * Offers to mend the broken road of the current park. OnReset chooses between the free and the
 * advertisement button, and OnClickRepair reads that choice back from goFree. Both ways end in
 * Repair, which lifts the broken state and closes the form, while Update closes it as soon as
 * there is nothing to mend.
 */
#include "screens/FormRepair.h"

#include <string>

#include "config/ConfigDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Label.h"
#include "screens/ScreenPark.h"
#include "services/Localization.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

void FormRepair::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickRepair", [this] { OnClickRepair(); });
}

void FormRepair::OnShow() {
    BeginOpening();
}

void FormRepair::OnReset() {
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    // Without global data the text shows a time of 0.
    UIExtend::SetText(txtDesc, engine::Format(Localization::Get("str_repairdesc"),
                                              global != nullptr ? global->roadBrokenTimeSec : 0.0f));
    const ScreenPark* park = ScreenPark::Current();
    const bool bFree = park != nullptr && park->IsFirstBroken();
    UIExtend::SetActive(goFree, bFree);
    UIExtend::SetActive(goAd, !bFree);
}

void FormRepair::Update() {
    const ScreenPark* park = ScreenPark::Current();
    if (park == nullptr || !park->IsInBrokenState())
        CloseSelf();  // mended by itself (or no park): nothing left to repair
}

void FormRepair::OnClickRepair() {
    ScreenPark* park = ScreenPark::Current();
    // The road may have mended since the last Update, so this is checked before an advertisement
    // is started.
    if (park == nullptr || !park->IsInBrokenState()) {
        CloseSelf();
        return;
    }
    if (goFree != nullptr && goFree->activeSelf()) {
        Repair();
        return;
    }
    ShowRewardVideo([this] { Repair(); }, SubEventId_AD::roadrapair,
                    "parkid_" + std::to_string(park->ParkID()));
}

void FormRepair::Repair() {
    // The park is fetched and checked again because time passes during an advertisement. Without a
    // park, Grant is not called at all.
    if (ScreenPark* park = ScreenPark::Current(); park != nullptr && Grant() && park->IsInBrokenState())
        park->EnterBrokenState(false);
    CloseSelf();
}

void FormRepair::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormRepair>(registry, "FormRepair")
        .Reference("txtDesc", &FormRepair::txtDesc)
        .Reference("goFree", &FormRepair::goFree)
        .Reference("goAd", &FormRepair::goAd);
}
