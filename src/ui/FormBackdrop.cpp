/*
 * Gives the form code plain functions for its backdrop image and scroll views, hiding the concrete
 * widget types.
 */
#include "ui/FormBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

engine::Graphic* BackdropOf(const engine::GameObject& formRoot) {
    return formRoot.GetComponent<engine::Image>();
}

float BackdropAlpha(const engine::Graphic& backdrop) {
    return backdrop.color.a;
}

void SetBackdropAlpha(engine::Graphic& backdrop, float alpha) {
    backdrop.color.a = alpha;
}

// Position 1 is the top end; objects without a vertical scroll view are left alone.
void ScrollToTop(engine::GameObject& scrollObject) {
    if (engine::ScrollRect* scroll = scrollObject.GetComponent<engine::ScrollRect>(); scroll && scroll->vertical)
        scroll->SetVerticalNormalizedPosition(1.0f);
}
