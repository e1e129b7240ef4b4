#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class ScrollRect;
}  // namespace engine

// A handle that drags transDragTarget once it has been held for fStartTime; drags that begin
// earlier go to the scroll view behind it, so a list can still be scrolled through the handle.
class LongPressDrag : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::DragHandler {
public:
    static constexpr float fStartTime = 0.05f;

    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* transDragTarget = nullptr;
    std::function<void()> OnBeginDragAction;
    std::function<void()> OnEndDragAction;
    bool bCanDragScroll = true;
    float fStartTimer = 0.0f;
    bool bIsDown = false;
    bool bBeginDrag = false;
    bool bIsDraging = false;
    glm::vec3 vecStartLocalPos{0.0f};
    glm::vec2 vecPointerStartScreenPos{0.0f};

    static void Register(engine::ComponentRegistry& registry);

    void BeginDrag();
    void EndDrag();

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;

protected:
    void Update() override;

private:
    bool bScrolling_ = false;
};
