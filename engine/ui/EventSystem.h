#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Engine;
class Graphic;
struct WindowEvent;

// Turns the window's pointer events into interface events: down, up, click, enter, exit and the
// three drag events, each to the top-most ray-cast target (canvases in reverse drawing order,
// objects in reverse hierarchy order: the last sibling is on top) and up its parents to the first
// handler. Mouse and touch are the same: pointer 0 is the primary pointer. One per engine; it takes
// the engine's pointer listener when made.
class EventSystem {
public:
    // Movement in pixels from the press after which a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // The event system of an engine, made (and listening) on first use.
    static EventSystem& Of(Engine& engine);
    // The current engine's event system.
    static EventSystem& Current();

    explicit EventSystem(Engine& engine);

    // Handles one window pointer event (the engine's pointer listener calls this).
    void OnWindowEvent(const WindowEvent& event);

    // The top-most ray-cast target under a screen point, or nullptr, on the interface as it is now.
    Graphic* Raycast(glm::vec2 screen) const;
    // Every ray-cast target under the point, top-most first; only `canvas` when given.
    std::vector<Graphic*> RaycastAll(glm::vec2 screen, Canvas* canvas = nullptr) const;
    // The same on the layout made for this frame's pointer events (for a tap's own events).
    Graphic* RaycastThisFrame(glm::vec2 screen);
    // Whether a pointer is over an interface element: where it is while down, or where it was last
    // seen (a press and release within one frame still count where they happened).
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // Whether the primary pointer went down in the current frame, and where it last went down.
    bool primaryPointerDownThisFrame() const;
    glm::vec2 primaryPressPosition() const;
    // Pointers that are down now, by id, with their current screen position.
    std::map<int, glm::vec2> pressedPointers() const;

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        bool moved = false;  // passed the drag threshold
        GameObjectRef pressed, dragged, hovered;
    };

    void Down(PointerState& state);
    void Move(PointerState& state);
    void Up(PointerState& state);
    void UpdateHover(PointerState& state, GameObject* hit);

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    unsigned long long layoutFrame_ = ~0ull;
    unsigned long long primaryDownFrame_ = ~0ull;
};

}  // namespace engine
