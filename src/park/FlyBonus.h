#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Subscription.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

enum class eFlyBonusType : int32_t {
    Gold_Small = 0,
    Gold_Large = 1,
    Gold_Ad_Small = 2,
    Gold_Ad_Large = 3,
};

// The name of the bonus type, which is also the name of its icon sprite.
const char* FlyBonusTypeName(eFlyBonusType type);

// The gold icon that drifts across the main screen now and then and pays a bonus when tapped. The
// main screen counts fTimerFlyBonesNextShow down and starts it (Init).
class FlyBonus : public engine::Component {
public:
    static constexpr float nEdge = 60.0f;
    static constexpr float fChangePosTime = 5.0f;
    static constexpr float kStaySeconds = 40.0f;
    static constexpr float kFlyInSeconds = 1.0f;
    static constexpr float kFlyAwaySeconds = 0.8f;
    static constexpr float kGlide = 0.01f;
    // The interface's reference resolution; local positions are relative to the screen's centre.
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;

    engine::Image* imgIcon = nullptr;
    engine::GameObject* goAdFlag = nullptr;
    engine::Label* txtCount = nullptr;

    float fTimerFlyBonesNextShow = 0.0f;
    double dbGold = 0.0;
    glm::vec3 localPosStartAndEnd{0.0f};
    engine::WeakSubscription iTimer;
    eFlyBonusType curBonusType = eFlyBonusType::Gold_Small;
    float fTimer = 0.0f;
    glm::vec3 targetPos{0.0f};
    bool bFlyInOrAway = false;

    void Init(eFlyBonusType bonusType);
    void RefreshNextShowTime(bool bClicked);
    void FlyInOrAway(bool bIn);
    void OnClickBonus();

    // What the bonus pays for a type, from the newest park: (car-count level x 200 + income per
    // second x flyBonusGoldRate) x the type's multiplier.
    static double GoldOf(eFlyBonusType bonusType);
    static float MultiplierOf(eFlyBonusType bonusType);

    const std::string& IconName() const { return iconName_; }
    const std::string& CountText() const { return countText_; }

protected:
    void Awake() override;
    void Update() override;

private:
    static glm::vec3 LocalPosOfScreenPoint(float x, float y);

    std::string iconName_;
    std::string countText_;
};
