/*
 * Keeps a value inside its range, draws it through the anchors of the fill and handle, and sets it
 * from the pointer. Presses and drags turn a screen point into a 0..1 fraction, which becomes a
 * value in SetValue; the range setters go through SetValue too, so clamping, drawing and notifying
 * happen in one place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Slider::SetMinValue(float min) {
    min_ = min;
    SetValue(value_);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::Clamped(float value) const {
    if (std::isnan(value))
        value = min_;
    // The limits are sorted because std::clamp needs lo <= hi: a range from 10 down to 0 still
    // clamps to 0..10.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    value = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value, bool notify) {
    const float clamped = Clamped(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Drawn even when the value is the same, since the range may have moved: 5 of 10 fills half, 5
    // of 20 a quarter.
    UpdateVisuals();
    if (!changed || !notify)
        return;
    // Iterates over a copy, so a listener may add or remove listeners during the calls.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_)
        return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized, bool notify) {
    SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f), notify);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (fillRect) {
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other axis keeps
        // its anchors.
        fillRect->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fillRect->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (handleRect) {
        handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = reversed ? 1.0f - n : n;
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    RectTransform* track = fillRect && fillRect->parent() && fillRect->parent()->isRect()
                               ? static_cast<RectTransform*>(fillRect->parent())
                               : gameObject().rectTransform();
    if (!track)
        return;
    const glm::vec2 local = Canvas::ScreenPointToLocalPointInRectangle(*track, screen);
    const glm::vec4 r = track->rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float length = axis == 0 ? r.z : r.w;
    if (length <= 0.0f)
        return;
    // With a left edge at -100 and a length of 200, local 50 gives 0.75, or 0.25 reversed.
    float n = (local[axis] - (axis == 0 ? r.x : r.y)) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable())
        SetFromPointer(event.position);
}

void Slider::OnBeginDrag(const PointerEventData& event) {
    if (IsInteractable())
        SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable())
        SetFromPointer(event.position);
}

}  // namespace engine
