#pragma once
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class Dropdown;
}  // namespace engine

// The debug panel of a debug build: full account level, gold, diamonds, every decoration, and a
// list that opens any park at any road level.
class FormGM : public Form {
public:
    static constexpr int kRoadLvls = 3;

    engine::Dropdown* dropdownParks = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void OnClickGM_FullLvl();
    void OnClickGM_AddGold();
    void OnClickGM_AddDiamond();
    void OnClickGM_UnlockDecorate();
    // Entry a of the list: park a / 3 + 1 at road level a % 3 + 1.
    void OnSelectPark(int a);

    void OnShow() override;

protected:
    void Awake() override;
};
