/*
 * Rolls a label's number to a new value: RollTo records where the roll starts and ends, Update
 * eases between the two, and Show writes the label along with shown_, whose difference from
 * target_ keeps Update working.
 */
#include "ui/widgets/NumberRoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

NumberRoll& NumberRoll::On(engine::Label& label) {
    if (auto* roll = label.gameObject().GetComponent<NumberRoll>())
        return *roll;
    return label.gameObject().AddComponent<NumberRoll>();
}

void NumberRoll::RollTo(double value) {
    if (!started_ || !isActiveAndEnabled() || fRollSeconds <= 0.0f) {
        ShowNow(value);
        return;
    }
    if (value == target_)
        return;
    // Starting from the shown value lets a request made in mid-roll take over without a jump.
    from_ = shown_;
    target_ = value;
    elapsed_ = 0.0f;
}

void NumberRoll::ShowNow(double value) {
    started_ = true;
    from_ = target_ = value;
    Show(value);
}

void NumberRoll::Update() {
    if (!rolling())
        return;
    elapsed_ += engine::Engine::Current().time().unscaledDeltaTime();
    const double t = std::clamp(static_cast<double>(elapsed_ / fRollSeconds), 0.0, 1.0);
    // Cubic ease-out: from 0 to 100, half the time gives 0.875 and shows 88. A step that rounds to
    // the target ends the roll early.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    // Whole steps on the way, so the counter never shows a fraction it will not end on.
    Show(t >= 1.0 ? target_ : std::round(from_ + (target_ - from_) * eased));
}

void NumberRoll::Show(double value) {
    shown_ = value;
    auto* label = gameObject().GetComponent<engine::Label>();
    if (label == nullptr)
        return;
    label->SetText(format ? format(value) : std::to_string(static_cast<long long>(std::llround(value))));
}
