/*
 * Flips an on/off state on a click, shows it through the linked graphic and tells the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_)
        return;
    isOn_ = on;
    ShowState();
    if (!notify)
        return;
    // A copy, so a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (graphic)
        graphic->SetEnabled(isOn_);
}

}  // namespace engine
