#include "ui/FormBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

engine::Graphic* BackdropOf(const engine::GameObject& formRoot) {
    return formRoot.GetComponent<engine::Image>();
}

float BackdropAlpha(const engine::Graphic& backdrop) {
    return backdrop.color.a;
}

void SetBackdropAlpha(engine::Graphic& backdrop, float alpha) {
    backdrop.color.a = alpha;
}

// No scroll views in the toolkit yet.
void ScrollToTop(engine::GameObject&) {}
