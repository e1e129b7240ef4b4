#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class RectTransform;

// One element of a laid-out canvas, in drawing order.
struct CanvasElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;            // nullptr for an object that draws nothing itself
    glm::mat4 toScreen{1.0f};              // object-local (canvas units from its pivot) -> screen pixels
    glm::mat4 fromScreen{1.0f};            // the inverse
    glm::vec4 localRect{0.0f};             // x, y, w, h of its rectangle from its pivot (0 for 3D objects)
    std::optional<glm::vec4> screenClip;   // x, y, w, h in pixels from the lower-left, from parent masks
    size_t subtreeEnd = 0;                 // index one past this object's last descendant
};

// The root of an interface: scales the portrait reference resolution to the screen and stands in
// for the UI camera. The interface's world space is the screen's pixels (origin at the lower-left):
// the canvas object sits at the screen's centre, scaled by scaleFactor(), and its rectangle is the
// screen in canvas units. Everything below it draws in hierarchy order (pre-order, children after
// their parent, siblings in order) and is ray cast in the reverse order.
// The canvas object should be a root object (or under parents with no transform of their own).
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height, between them a logarithmic blend.
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;  // canvases draw in rising order, after the 3D pass
    // The canvas-wide input switch: while off, nothing on this canvas is hit by ray casts.
    bool inputEnabled = true;

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The screen's size in pixels (the platform window's size).
    glm::vec2 screenSize() const;
    // The screen's size in canvas units.
    glm::vec2 canvasSize() const { return screenSize() / scaleFactor(); }

    // Conversions. Screen: pixels from the lower-left. Viewport: 0..1 across the screen.
    // Canvas: canvas units from the lower-left. World: the interface's world space (= screen).
    glm::vec2 ScreenToViewportPoint(glm::vec2 screen) const { return screen / screenSize(); }
    glm::vec2 ViewportToScreenPoint(glm::vec2 viewport) const { return viewport * screenSize(); }
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const { return screen / scaleFactor(); }
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvas) const { return canvas * scaleFactor(); }
    static glm::vec2 WorldToScreenPoint(const glm::vec3& world) { return glm::vec2(world); }
    static glm::vec3 ScreenToWorldPoint(glm::vec2 screen) { return glm::vec3(screen, 0.0f); }
    // The point in a rectangle's local space (canvas units from its pivot) under a screen point.
    static glm::vec2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
    // A rectangle's bounds on screen: x, y, w, h in pixels (the box around its corners).
    static glm::vec4 ScreenRect(const RectTransform& rect);

    // Places the canvas on the current screen and lays out every active object below it.
    void UpdateLayout();
    // Lays the canvas out now and returns its active objects in drawing order. The list holds plain
    // pointers: use it before the tree changes again (the renderer draws from it at once).
    const std::vector<CanvasElement>& elements();
    // The list of the last layout, as it was then (the event system reuses it for the pointer
    // events of one frame, which arrive before anything is destroyed or loaded).
    const std::vector<CanvasElement>& lastLayout() const { return elements_; }

    // Enabled canvases in drawing order (rising sortingOrder, then enable order).
    static std::vector<Canvas*> ActiveCanvases();
    // The canvas an object draws on (the nearest one above it), or nullptr.
    static Canvas* Of(const GameObject& object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows the screen's size every frame, so that positions convert right between layouts.
    void Update() override { FitToScreen(); }

private:
    void FitToScreen();
    void LayoutTree(GameObject& object, const glm::mat4& parentToScreen,
                    const std::optional<glm::vec4>& clip);

    std::vector<CanvasElement> elements_;
};

}  // namespace engine
