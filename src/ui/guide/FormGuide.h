#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/Form.h"

namespace engine {
class Button;
class ComponentRegistry;
class Image;
class Label;
class RectTransform;
}  // namespace engine
class GuideTargetBtn;
struct GuideConfigData;

// The tutorial guide: one step of a chain at a time, above every form and outside the form stack.
// A step can darken the screen with a spotlight on one button of an open form, point at it with a
// finger, slide a second finger, show a text, and moves on when the button is pressed, when the
// player taps anywhere, or after a wait. A step counts as shown once it is on screen.
class FormGuide : public Form {
public:
    static constexpr float kHoleStartRadius = 1500.0f;  // canvas units, beyond the screen's corners
    static constexpr float kHoleCloseTime = 0.8f;
    static constexpr float kHoleMargin = 50.0f;
    static constexpr float kFingerSlideTime = 1.5f;
    static constexpr float kReferenceHeight = 1920.0f;
    static constexpr float kNextStepSlack = 0.01f;
    static constexpr float kRefreshDelay = 0.001f;

    // A chain is running.
    static bool mIsInGuide;

    engine::GameObject* goMask = nullptr;        // plain full-screen mask
    engine::GameObject* goTargetMask = nullptr;  // full-screen mask with the spotlight hole
    engine::GameObject* goLeftMask = nullptr;
    engine::GameObject* goRightMask = nullptr;
    engine::GameObject* goAnyClickContinue = nullptr;  // "tap anywhere to continue"
    engine::GameObject* mTranTipsPanel = nullptr;
    engine::Label* mTxtContent = nullptr;
    engine::GameObject* transFinger = nullptr;
    engine::GameObject* transMoveFinger = nullptr;
    GuideTargetBtn* targetBtn = nullptr;
    engine::Button* btnBg = nullptr;

    const GuideConfigData* mGuideConfig = nullptr;
    int32_t doGuideRefreshID = 0;

    static void Register(engine::ComponentRegistry& registry);

    // The step whose target was found, or nullptr.
    engine::RectTransform* srcTran() const;

    void OnShow() override;
    void OnReset() override;
    void DoNextStep();
    void OnClickBtnClickGuide();
    void doGuideRefresh();
    void OnClickBg();
    void OnClickBtnClose();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Target {
        engine::RectTransform* rect = nullptr;
        engine::Button* button = nullptr;
    };
    // The step's target on the open forms; logs why when it cannot be found.
    bool FindTarget(Target& found) const;
    void EndChain();
    void ShowText();
    void OpenSpotlight(const Target& target);
    void PlaceFingers(bool hasTarget);
    void ShowMasks(bool hasTarget, bool spotlight);
    void SetInputEnabled(bool enabled);
    float CanvasScale() const;
    glm::vec2 CanvasSize() const;
    glm::vec2 TargetCentre() const;
    void PlayHint();

    engine::GameObjectRef srcTran_;
    bool bFingerFollows_ = false;
    engine::Tween tweenHole_;
    engine::Tween tweenMoveFinger_;
    engine::Tween tweenNextTxtColor_;
};
