/*
 * Keeps the pressed and hovered flags of a control up to date from pointer events.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // A press under way ends here; hovering stays, as the pointer has not moved.
    if (!interactable)
        pressed_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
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

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
}

}  // namespace engine
