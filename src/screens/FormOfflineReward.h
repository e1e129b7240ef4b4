#pragma once
#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// What the parks earned while the player was away: collected as it is, or three times over after
// an advertisement. Either way the absence is paid once and the offline stamp moves to now;
// closing the card pays nothing and keeps the offer for the next time the main screen shows.
class FormOfflineReward : public RewardForm {
public:
    static constexpr double kTriple = 3.0;

    engine::Label* txtDesc = nullptr;
    double dbGetGold = 0.0;

    static void Register(engine::ComponentRegistry& registry);

    void OnClickGet();
    void OnClickGetx3();

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;

private:
    void Collect(double dbRate);
};
