#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"

namespace engine {
class ComponentRegistry;
class Label;
class Slider;
}  // namespace engine

// A loading bar that runs from 0 to full in a set time, then calls back at the end of the next
// frame and hides itself.
class SimpleProgress : public engine::Component {
public:
    engine::Slider* slider = nullptr;
    engine::Label* txtProgress = nullptr;
    bool IsGoing = false;
    float fTimerTarget = 0.0f;
    float fTimer = 0.0f;
    std::function<void()> callBack;

    static void Register(engine::ComponentRegistry& registry);

    // Shows the bar at 0 and starts it after fDelay seconds; it fills in fTimer seconds (0: at once).
    void InitProgress(float fTimer, float fDelay, std::function<void()> callBack);

protected:
    void Update() override;

private:
    void Show(float fraction);

    engine::WeakSubscription start_;
    engine::Subscription done_;
};
