/*
 * Shows or hides a button by whether the player has unlocked at least one of the functions listed
 * on it. The list comes from template JSON, where ParseFuncs turns names into enum values. Awake
 * hands the component to GameDataMgr and OnDestroy withdraws it, while Refresh makes the decision
 * and sets the object's active state.
 */
#include "ui/FuncUnlockAttachBtn.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "screens/ScreenPark.h"

namespace {

constexpr std::string_view kRepairButton = "BtnRepair";

constexpr std::array<std::pair<std::string_view, eFuncUnlock>, 10> kNames{{
    {"AllPropLvlupBtn", eFuncUnlock::AllPropLvlupBtn},
    {"StationBtn", eFuncUnlock::StationBtn},
    {"GarageBtn", eFuncUnlock::GarageBtn},
    {"EventBtn", eFuncUnlock::EventBtn},
    {"MapBtn", eFuncUnlock::MapBtn},
    {"Goldx2Btn", eFuncUnlock::Goldx2Btn},
    {"TurnTableBtn", eFuncUnlock::TurnTableBtn},
    {"RoadBroken", eFuncUnlock::RoadBroken},
    {"Manager", eFuncUnlock::Manager},
    {"ExMode", eFuncUnlock::ExMode},
}};

std::vector<eFuncUnlock> ParseFuncs(const nlohmann::json& value) {
    std::vector<eFuncUnlock> funcs;
    for (const auto& element : value) {
        const std::string name = element.get<std::string>();
        auto found = std::find_if(kNames.begin(), kNames.end(), [&](const auto& entry) { return entry.first == name; });
        // An unknown name throws instead of being skipped, so a misspelt entry cannot silently
        // leave the button tied to fewer functions.
        if (found == kNames.end())
            throw std::invalid_argument("unknown function \"" + name + "\"");
        funcs.push_back(found->second);
    }
    return funcs;
}

}  // namespace

void FuncUnlockAttachBtn::Register(engine::ComponentRegistry& registry) {
    registry.Register<FuncUnlockAttachBtn>("FuncUnlockAttachBtn")
        .Custom<std::vector<eFuncUnlock>>(
            "funcUnlockType", ParseFuncs,
            [](FuncUnlockAttachBtn& button, const std::vector<eFuncUnlock>& funcs) { button.funcUnlockType = funcs; });
}

void FuncUnlockAttachBtn::Awake() {
    GameDataMgr::Ins().RegistFuncUnlockBtn(this);
    bRegistered_ = true;
}

void FuncUnlockAttachBtn::OnDestroy() {
    // Withdraws only what Awake registered; clearing the flag afterwards makes a repeated call do
    // nothing.
    if (bRegistered_)
        GameDataMgr::Ins().UnregistFuncUnlockBtn(this);
    bRegistered_ = false;
}

void FuncUnlockAttachBtn::Refresh() {
    // An empty list leaves the active state as it is, whereas any_of over no functions would hide
    // the button.
    if (funcUnlockType.empty())
        return;
    // The object with this name has an extra condition: with no current park, or one that is not
    // broken, it is hidden whatever is unlocked. In a broken park it still has to pass the unlock
    // test below.
    if (gameObject().name() == kRepairButton) {
        const ScreenPark* park = ScreenPark::Current();
        if (park == nullptr || !park->IsInBrokenState()) {
            gameObject().SetActive(false);
            return;
        }
    }
    const GameDataMgr& data = GameDataMgr::Ins();
    gameObject().SetActive(std::any_of(funcUnlockType.begin(), funcUnlockType.end(),
                                       [&](eFuncUnlock func) { return data.IsFuncUnlock(func); }));
}
