#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/reactive/Subscription.h"
#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class Image;
class Label;
}  // namespace engine
struct DrawCarConfigData;

// The garage screen over the showroom: the free draw (ready again a while after each one, a few a
// day, and an advertisement brings it closer), the draw for diamonds, and the way back to the park.
// While the helicopter delivers a car every button is ignored.
class FormGarage : public Form {
public:
    engine::Label* txtAdCd = nullptr;
    engine::Label* txtDiamondCost = nullptr;
    engine::Label* txtDesc = nullptr;
    engine::Label* txtFreeRemainTimes = nullptr;
    engine::Label* txtDiamond = nullptr;  // the player's diamonds
    engine::Image* imgAdBtnBg = nullptr;
    engine::GameObject* goAd_CanClick = nullptr;
    engine::GameObject* goAd_CantClick = nullptr;
    engine::GameObject* goCanDraw = nullptr;
    engine::GameObject* goCantDraw = nullptr;

    const DrawCarConfigData* drawCarConfig = nullptr;
    std::optional<glm::vec3> cameraPos;

    static void Register(engine::ComponentRegistry& registry);

    // The free draw when it is ready, otherwise an advertisement that brings it closer.
    void OnClickAd();
    void OnDiamond();
    void OnClickClose() override;

    void OnShow() override;
    void OnReset() override;

protected:
    void Awake() override;
    void Update() override;

private:
    static bool IsDelivering();

    std::vector<engine::Subscription> subscriptions_;
};
