#pragma once
#include <glm/vec4.hpp>
#include <vector>

#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine

// Double gold for an advertisement, as often as the player likes; six lit dots count today's
// views, and the sixth pays extra diamonds. The form stays open after each view.
class FormAdGoldx2 : public RewardForm {
public:
    static constexpr double dbExtraDiamond = 100.0;
    static constexpr int kDotCount = 6;

    engine::Label* txtDesc = nullptr;
    engine::Label* txtExtraDiamondDesc = nullptr;
    std::vector<engine::GameObject*> listImgDots;
    glm::vec4 clrDot_Reach{1.0f};
    glm::vec4 clrDot_NotReach{0.5f, 0.5f, 0.5f, 1.0f};

    static void Register(engine::ComponentRegistry& registry);

    void OnClickAd_Goldx2();

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;

private:
    void OnGoldx2Reward();
};
