#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
}  // namespace engine

// A counter that rolls: a new value on the label of its object is reached by counting through the
// values between, easing out over `fRollSeconds` of unscaled time, instead of swapping at once.
// The first value shows at once, and so does a value asked for while the label is hidden.
class NumberRoll : public engine::Component {
public:
    float fRollSeconds = 0.45f;
    // How a value is written; whole numbers by default.
    std::function<std::string(double)> format;

    // The roll on the label's object, added on first use.
    static NumberRoll& On(engine::Label& label);

    // Rolls from what is shown now to `value`.
    void RollTo(double value);
    // Shows `value` at once.
    void ShowNow(double value);
    double shownValue() const { return shown_; }
    double targetValue() const { return target_; }
    bool rolling() const { return shown_ != target_; }

protected:
    void Update() override;

private:
    void Show(double value);

    double from_ = 0.0;
    double shown_ = 0.0;
    double target_ = 0.0;
    float elapsed_ = 0.0f;
    bool started_ = false;
};
