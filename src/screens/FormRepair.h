#pragma once
#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// The road repair of the park on screen: free for the player's first breakdown, otherwise after an
// advertisement. The offer closes by itself once the road is sound again (it mends itself in time).
class FormRepair : public RewardForm {
public:
    engine::Label* txtDesc = nullptr;
    engine::GameObject* goFree = nullptr;
    engine::GameObject* goAd = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void OnClickRepair();

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Repair();
};
