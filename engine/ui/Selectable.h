#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// The base of the controls (buttons, toggles, sliders, drop-downs): the interactable switch and
// the pressed state. A control that is not interactable ignores the pointer (events still stop at it).
//
// The pressed look: while the pointer holds the control, its object shrinks to `pressedScale` and
// the graphic on its object is tinted by `pressedTint`, both eased in and out over `pressFadeSeconds`
// of unscaled time; when the press has faded the object's scale and colour are exactly what they were.
// A scale of 1 and a white tint (the defaults of everything but buttons) show no pressed look.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    float pressedScale = 1.0f;
    glm::vec4 pressedTint{1.0f};
    float pressFadeSeconds = 0.08f;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    // How far the pressed look has come in: 0 at rest, 1 fully pressed.
    float pressAmount() const { return pressAmount_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool ShowsPressedLook() const { return pressedScale != 1.0f || pressedTint != glm::vec4(1.0f); }
    void ApplyPressedLook();
    void RestoreRestingLook();

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    float pressAmount_ = 0.0f;
    // What the object looked like when the press began, restored when it has faded.
    glm::vec3 restingScale_{1.0f};
    glm::vec4 restingColor_{1.0f};
    std::weak_ptr<Graphic> tinted_;
};

}  // namespace engine
