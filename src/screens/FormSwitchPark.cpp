/*
 * Fills the park grid with one record for each row of the park table, whether or not the park is
 * owned, and refreshes the new-park red dot at every reset.
 */
#include "screens/FormSwitchPark.h"

#include <memory>
#include <vector>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "screens/ParkInfoCell.h"
#include "ui/FormFields.h"
#include "ui/RedDotMgr.h"
#include "ui/lists/UIGridFancy.h"

void FormSwitchPark::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormSwitchPark>(registry, "FormSwitchPark").Reference("grid", &FormSwitchPark::grid);
}

void FormSwitchPark::OnReset() {
    if (grid != nullptr) {
        std::vector<std::shared_ptr<UIItemDataFancy>> records;
        for (const ParkConfigData& row : ConfigDataMgr::Ins().getAllParkConfigData())
            records.push_back(std::make_shared<ParkInfoCellData>(row.ID));
        grid->UpdateData(std::move(records));
    }
    RedDotMgr::Ins().Notify({eRedDotType::Park_HaveNewPark});
}

void FormSwitchPark::OnClickClose() {
    // The form closes first, so that whatever ShowParkUnlockForm opens comes after it.
    Form::OnClickClose();
    GameDataMgr::Ins().ShowParkUnlockForm();
}
