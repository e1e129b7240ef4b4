#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// The base of the controls (buttons, toggles, sliders, drop-downs): the interactable switch and
// the pressed state. A control that is not interactable ignores the pointer (events still stop at it).
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler,
                   public PointerEnterHandler, public PointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
