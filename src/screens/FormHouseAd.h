#pragma once
#include <functional>

#include "ui/Form.h"

namespace engine {
class ComponentRegistry;
class Image;
class Label;
}  // namespace engine

// The game's own reward break, shown where a rewarded advertisement is asked for on a machine
// without an advertisement service: a tip, a picture of the player's park and the logo, plainly
// ours. It counts down (on the engine's unscaled clock, the virtual one headless); it may be closed
// at any time, and only at zero does Collect appear. Whoever opened it hears once how it ended.
class FormHouseAd : public Form {
public:
    static constexpr double kDefaultSeconds = 5.0;
    static constexpr int kTipCount = 5;

    engine::Label* txtCountdown = nullptr;
    engine::Label* txtTip = nullptr;
    engine::Image* imgPark = nullptr;
    engine::GameObject* goCollect = nullptr;

    // Called once: true after Collect (the form is already closed), false when closed before.
    using OnEnd = std::function<void(bool earned)>;

    static void Register(engine::ComponentRegistry& registry);

    // Starts the countdown of a newly opened break.
    void Begin(double seconds, OnEnd onEnd);
    void OnClickCollect();
    double remaining() const { return remaining_; }

protected:
    void Awake() override;
    void Update() override;
    void OnReset() override;
    void OnClose() override;

private:
    void ShowRemaining();

    double remaining_ = 0.0;
    bool earned_ = false;
    int tipIndex_ = 0;
    OnEnd onEnd_;
};
