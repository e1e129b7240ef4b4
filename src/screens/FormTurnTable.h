#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "economy/EconomyTypes.h"
#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// The lucky wheel: six sectors from the turn-table rows, spun by an advertisement (the first spin
// ever is free) within today's spins, or for diamonds at any time. It speeds up for a random
// 2 to 4 seconds, slows down by itself, and the sector under the top pointer opens its prize card.
// Every button, close included, is ignored while it turns.
class FormTurnTable : public RewardForm {
public:
    static constexpr int32_t nCostDiamond = 50;
    static constexpr float fMaxTurnSpeed = 1500.0f;
    static constexpr float fTimeTurnMin = 2.0f;
    static constexpr float fTimeTurnMax = 4.0f;
    static constexpr float kSpeedUpFactor = 0.01f;
    static constexpr float kSlowDownFactor = 0.04f;
    static constexpr float kStopSpeed = 1.0f;
    static constexpr int kSectorCount = 6;
    static constexpr float kSectorDegrees = 60.0f;

    engine::GameObject* transTable = nullptr;
    std::vector<engine::GameObject*> imgIcons;
    std::vector<engine::GameObject*> txtCounts;
    engine::GameObject* goAdIcon = nullptr;
    engine::GameObject* goAd_CanClick = nullptr;
    engine::GameObject* goAd_CantClick = nullptr;
    engine::Label* txtRemainTimes = nullptr;
    engine::Label* txtDiamondCount = nullptr;

    bool bIsTurning = false;
    bool bSpeedUp = false;
    float fCurTurnSpeed = fMaxTurnSpeed;

    static void Register(engine::ComponentRegistry& registry);

    // The item type and amount of sector nIndex (the first row's past the end of the table).
    static std::pair<eItemType, double> GetRewardInfoByIndex(int nIndex);
    // The sector under the top pointer for a wheel whose up direction is `wheelUp` (x right, y up).
    static int SectorUnderPointer(float upX, float upY);

    void OnClickAd();
    void OnClickDiamond();
    void OnClickClose() override;
    void CheckReward() {}

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void BeginTurn();
    void SpinByAd();
    void StopAndReward();
};
