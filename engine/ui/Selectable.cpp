/*
 * Turns pointer events into pressed and hovered flags, and the pressed flag into a look that fades
 * in and out. The handlers only set state; Update moves pressAmount_ toward 1 or 0 and then
 * applies or restores the look. A press from rest first records the scale and colour, because both
 * steps work from that record and never from the current look.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable)
        pressed_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    // Recorded only from full rest: a new press during the fade-out would otherwise save a
    // half-shrunk scale as the resting one.
    if (pressed_ && pressAmount_ == 0.0f && ShowsPressedLook()) {
        restingScale_ = transform().localScale();
        Graphic* graphic = gameObject().GetComponent<Graphic>();
        tinted_ = graphic ? std::dynamic_pointer_cast<Graphic>(graphic->shared_from_this()) : nullptr;
        if (graphic)
            restingColor_ = graphic->color;
    }
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
}

void Selectable::Update() {
    if (!pressed_ && pressAmount_ == 0.0f)
        return;
    // With 0.08 seconds, a 0.016 second frame is a step of 0.2; zero or less completes the change
    // in one update.
    const float step =
        pressFadeSeconds > 0.0f ? Engine::Current().time().unscaledDeltaTime() / pressFadeSeconds : 1.0f;
    pressAmount_ = std::clamp(pressAmount_ + (pressed_ ? step : -step), 0.0f, 1.0f);
    if (pressAmount_ > 0.0f)
        ApplyPressedLook();
    else
        RestoreRestingLook();
}

void Selectable::ApplyPressedLook() {
    if (!ShowsPressedLook())
        return;
    // Smoothstep: the press settles in rather than stopping dead.
    const float t = pressAmount_ * pressAmount_ * (3.0f - 2.0f * pressAmount_);
    // At pressAmount_ 0.5, t is 0.5, so a pressedScale of 0.9 gives 0.95.
    const float scale = 1.0f + (pressedScale - 1.0f) * t;
    transform().SetLocalScale(glm::vec3(restingScale_.x * scale, restingScale_.y * scale, restingScale_.z));
    if (const auto graphic = tinted_.lock(); graphic && !graphic->destroyed())
        graphic->color = restingColor_ * glm::mix(glm::vec4(1.0f), pressedTint, t);
}

void Selectable::RestoreRestingLook() {
    if (!ShowsPressedLook())
        return;
    transform().SetLocalScale(restingScale_);
    if (const auto graphic = tinted_.lock(); graphic && !graphic->destroyed())
        graphic->color = restingColor_;
    tinted_.reset();
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    // Restores at once instead of fading.
    if (pressAmount_ > 0.0f) {
        pressAmount_ = 0.0f;
        RestoreRestingLook();
    }
}

}  // namespace engine
