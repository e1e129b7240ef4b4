#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// An area that turns transRotateTarget about its y axis as the finger moves across it: one degree
// per pixel, against the movement.
class FingerMoveTouch : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::DragHandler {
public:
    static constexpr float kTurnTime = 0.1f;

    engine::GameObject* transRotateTarget = nullptr;
    bool bIsDown = false;
    glm::vec2 preMousePos{0.0f};

    static void Register(engine::ComponentRegistry& registry);

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData&) override {}
};
