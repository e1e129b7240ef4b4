#pragma once
#include <cstdint>

#include "engine/tween/Tween.h"
#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Label;
}  // namespace engine
class ValueBar;

// The advertisement-task banner: slides in from the top with today's videos towards the next
// task; when the task is done it offers its diamonds, otherwise it slides away by itself.
class FormAdTask : public RewardForm {
public:
    static constexpr float kHiddenY = 360.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 2.5f;

    engine::Label* txtDesc = nullptr;
    engine::Label* txtDiamondCount = nullptr;
    ValueBar* sliderProgress = nullptr;
    engine::GameObject* goRoot = nullptr;
    engine::GameObject* goBtnGet = nullptr;

    bool bRewardGetted = false;
    int32_t nTaskAd = 0;
    int32_t nTaskReward = 0;
    int32_t nTaskID = 1;
    engine::Tween tween;

    static void Register(engine::ComponentRegistry& registry);

    void OnClickGet();

    void OnShow() override;
    void OnClose() override;
    void OnReset() override;

protected:
    void Awake() override;

private:
    void ChooseTask();
    void SlideAwayLater();
};
