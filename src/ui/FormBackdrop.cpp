#include "ui/FormBackdrop.h"

// Until the interface toolkit lands: no backdrop, no scroll views.
engine::Graphic* BackdropOf(const engine::GameObject&) {
    return nullptr;
}
float BackdropAlpha(const engine::Graphic&) {
    return 0.0f;
}
void SetBackdropAlpha(engine::Graphic&, float) {}
void ScrollToTop(engine::GameObject&) {}
