#pragma once

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

// The toolkit pieces a form touches: the dimming image on its root and its scroll views.
engine::Graphic* BackdropOf(const engine::GameObject& formRoot);
float BackdropAlpha(const engine::Graphic& backdrop);
void SetBackdropAlpha(engine::Graphic& backdrop, float alpha);
// Scrolls a vertical scroll view on the object back to its top.
void ScrollToTop(engine::GameObject& scrollObject);
