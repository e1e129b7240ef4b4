/*
 * Forwards values to interface elements and skips null pointers; the image, label and object
 * setters also skip a value that is already in place, while the bar setters pass each value on.
 */
#include "ui/UIExtend.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/ValueBar.h"

void UIExtend::setGray(engine::Image* image, bool isGray) {
    if (image != nullptr && image->gray() != isGray)
        image->SetGray(isGray);
}

void UIExtend::SetText(engine::Label* label, std::string text) {
    if (label != nullptr && label->text() != text)
        label->SetText(std::move(text));
}

void UIExtend::SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active)
        object->SetActive(active);
}

void UIExtend::SetBar(ValueBar* bar, float fMax, float fValue) {
    if (bar == nullptr)
        return;
    // The maximum goes first, so the value is set when the new range is already in place.
    bar->SetMaxValue(fMax);
    bar->SetValue(fValue);
}

void UIExtend::SetBarValue(ValueBar* bar, float fValue) {
    if (bar != nullptr)
        bar->SetValue(fValue);
}
