#pragma once
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Image;
}  // namespace engine

// A bar that shows a value between 0 and a maximum by the fill of an image (the experience bar,
// the event button's countdown). A maximum of 0 shows an empty bar.
class ValueBar : public engine::Component {
public:
    // The image filled from the left (made so when the bar is created); the one on the same object
    // when not set.
    engine::Image* imgFill = nullptr;

    // Template fields: "imgFill", "maxValue", "value".
    static void Register(engine::ComponentRegistry& registry);

    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    void SetMaxValue(float fMax);
    // Clamped to 0..maxValue.
    void SetValue(float fValue);
    // value / maxValue, 0 when the maximum is 0.
    float normalizedValue() const;

protected:
    void Awake() override;

private:
    void Apply();

    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};
