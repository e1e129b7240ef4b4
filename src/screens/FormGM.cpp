/*
 * Connects the debug panel's buttons to GMCommands and fills its list with each park at each road
 * level. OnShow builds the entries and OnSelectPark turns a chosen index back into park and level,
 * so the two must agree on the order.
 */
#include "screens/FormGM.h"

#include <string>
#include <vector>

#include "config/ConfigDataMgr.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Dropdown.h"
#include "screens/GMCommands.h"
#include "ui/FormFields.h"

void FormGM::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormGM>(registry, "FormGM").Reference("dropdownParks", &FormGM::dropdownParks);
}

void FormGM::Awake() {
    Form::Awake();
    RegisterHandler("OnClickGM_FullLvl", [this] { OnClickGM_FullLvl(); });
    RegisterHandler("OnClickGM_AddGold", [this] { OnClickGM_AddGold(); });
    RegisterHandler("OnClickGM_AddDiamond", [this] { OnClickGM_AddDiamond(); });
    RegisterHandler("OnClickGM_UnlockDecorate", [this] { OnClickGM_UnlockDecorate(); });
    if (dropdownParks != nullptr)
        dropdownParks->AddListener([this](int a) { OnSelectPark(a); });
}

void FormGM::OnClickGM_FullLvl() {
    GMCommands::FullLvl();
}

void FormGM::OnClickGM_AddGold() {
    GMCommands::AddGold();
}

void FormGM::OnClickGM_AddDiamond() {
    GMCommands::AddDiamond();
}

void FormGM::OnClickGM_UnlockDecorate() {
    GMCommands::UnlockDecorate();
}

void FormGM::OnSelectPark(int a) {
    // A negative index names no entry; -1 would otherwise come out as park 1 at level 0.
    if (a < 0)
        return;
    // Index 7 gives 7 / 3 + 1 = park 3 and 7 % 3 + 1 = level 2.
    GMCommands::OpenPark(a / kRoadLvls + 1, a % kRoadLvls + 1);
}

void FormGM::OnShow() {
    if (dropdownParks == nullptr)
        return;
    std::vector<std::string> options;
    const auto& parks = ConfigDataMgr::Ins().getAllParkConfigData();
    // Levels run fastest, so park n at level j sits at index (n - 1) * kRoadLvls + j - 1.
    for (size_t n = 1; n <= parks.size(); ++n)
        for (int j = 1; j <= kRoadLvls; ++j)
            options.push_back(engine::Format("公园{0} 等级{1}", static_cast<int32_t>(n), j));
    dropdownParks->SetOptions(std::move(options));
}
