#pragma once
#include <cstdint>

#include "base/GameEnums.h"
#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Image;
}  // namespace engine

// A decoration just unlocked or advanced: its icon, and on collecting, its appearance in the park.
// Arguments: park id (int), eDecorateType.
class FormGetDecorate : public RewardForm {
public:
    engine::Image* imgIcon = nullptr;
    int32_t nCurParkID = 0;
    eDecorateType decorateType = eDecorateType::SpeedUpArea;
    bool bAppeared = false;

    static void Register(engine::ComponentRegistry& registry);

    void OnClickGet();

    void OnShow() override;
    // However the card leaves, the park shows the decoration once.
    void OnClose() override;

protected:
    void Awake() override;

private:
    void PlayAppearance();
};
