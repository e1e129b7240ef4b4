#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// What a pointer handler is told. Positions are screen pixels from the lower-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // movement since the last event of this pointer
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    GameObject* pressed = nullptr;  // the object that took the press (its down handler's object)
    GameObject* dragged = nullptr;  // the object receiving the drag
    GameObject* hovered = nullptr;  // the object under the pointer (its enter handler's object)
    GameObject* raycastHit = nullptr;  // the ray-cast target under the pointer now
    bool dragging = false;
};

// Components receive pointer events by implementing these. An event goes to the first object,
// from the ray-cast target up through its parents, that has a component handling that event.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};
// Down and up on the same object (the up may be anywhere; it counts when the pointer is still
// over the pressed object and no drag began).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};
// Begin-drag, drag and end-drag go to the first object up from the press that handles drags.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
