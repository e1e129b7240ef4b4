#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "base/GameEnums.h"
#include "engine/core/Component.h"

class FlyBonus;
class Park;

// Plays as an attentive player who watches no advertisements: levels the account up as soon as it
// can, moves to each new park as it opens, buys the upgrade that pays best among those it can
// afford (judged by the rounds the park can really run, the cars' loop against the passengers'
// supply), takes the free decoration levels and the garage's free car draws, holds the speed-up
// buttons now and then, taps the robber away and the fly bonus.
// Step() runs after every frame.
class AutoPlayer {
public:
    // How long the player takes to react to the robber and to the fly bonus.
    static constexpr float kReactionSeconds = 1.0f;
    static constexpr float kDecisionSeconds = 1.0f;

    // `onMilestone` hears "account level 9", "park 2 opens", "park 1 car count 4".
    explicit AutoPlayer(std::function<void(const std::string&)> onMilestone);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void Step(float dt);
    int64_t UpgradesBought() const { return upgradesBought_; }
    double GoldSpent() const { return goldSpent_; }

    // The upgrade this player would buy now in the park, if any.
    std::optional<eParkBaseProp> ChooseUpgrade(const Park& park) const;

private:
    void LevelUpAccount();
    void MoveToNewPark();
    void BuyUpgrades(Park& park);
    void DrawFreeCar();
    void HoldSpeedUps(Park& park, float dt);
    void TakeDecorations(Park& park);
    void AnnounceUpgrade(Park& park, eParkBaseProp prop);
    void TapRobber(Park& park, float dt);
    void PlayFlyBonus(float dt);
    void WatchRounds(const Park& park, float dt);
    float LoopLengthSeen(const Park& park) const;

    std::function<void(const std::string&)> onMilestone_;
    int64_t upgradesBought_ = 0;
    double goldSpent_ = 0.0;
    std::set<int32_t> parksSeen_;
    float decisionTimer_ = 0.0f;
    float robberSeen_ = 0.0f;
    float bonusSeen_ = 0.0f;
    float rhythm_ = 0.0f;
    int32_t roundPark_ = 0;
    float roundSeconds_ = 0.0f;
    float lastRoundSeconds_ = 0.0f;
    engine::ComponentRef<FlyBonus> flyBonus_;  // made on the first step, again if a scene change took it
};
