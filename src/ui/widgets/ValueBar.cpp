/*
 * Keeps a value between 0 and a maximum and shows their ratio as an image's fill. Both setters
 * clamp and then call Apply, which writes the fill; Awake sets imgFill up and applies the values
 * held by then.
 */
#include "ui/widgets/ValueBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"

void ValueBar::Register(engine::ComponentRegistry& registry) {
    registry.Register<ValueBar>("ValueBar")
        .Reference("imgFill", &ValueBar::imgFill)
        .Property<float>("maxValue", [](ValueBar& bar, float v) { bar.SetMaxValue(v); })
        .Property<float>("value", [](ValueBar& bar, float v) { bar.SetValue(v); });
}

void ValueBar::Awake() {
    if (imgFill != nullptr) {
        imgFill->SetType(engine::ImageType::Filled);
        imgFill->SetFillMethod(engine::FillMethod::Horizontal);
        imgFill->SetFillOrigin(0);
    }
    Apply();
}

void ValueBar::SetMaxValue(float fMax) {
    maxValue_ = std::max(fMax, 0.0f);
    // A lower maximum pulls the value down with it: 80 of 100 becomes 50 of 50.
    value_ = std::clamp(value_, 0.0f, maxValue_);
    Apply();
}

void ValueBar::SetValue(float fValue) {
    // Set the maximum first: with the default of 1, SetValue(30) stores 1, and a later
    // SetMaxValue(100) does not bring 30 back.
    value_ = std::clamp(fValue, 0.0f, maxValue_);
    Apply();
}

float ValueBar::normalizedValue() const {
    return maxValue_ > 0.0f ? value_ / maxValue_ : 0.0f;
}

void ValueBar::Apply() {
    engine::Image* fill = imgFill;
    if (fill == nullptr)
        fill = gameObject().GetComponent<engine::Image>();
    if (fill != nullptr)
        fill->SetFillAmount(normalizedValue());
}
