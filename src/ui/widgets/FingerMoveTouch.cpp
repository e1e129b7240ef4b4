/*
 * Turns sideways finger movement into short relative rotation tweens on the target, for drags that
 * follow a press on this area.
 */
#include "ui/widgets/FingerMoveTouch.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TweenService.h"

void FingerMoveTouch::Register(engine::ComponentRegistry& registry) {
    registry.Register<FingerMoveTouch>("FingerMoveTouch").Reference("transRotateTarget", &FingerMoveTouch::transRotateTarget);
}

void FingerMoveTouch::OnPointerDown(const engine::PointerEventData& event) {
    bIsDown = true;
    preMousePos = event.position;
}

void FingerMoveTouch::OnPointerUp(const engine::PointerEventData&) {
    bIsDown = false;
}

void FingerMoveTouch::OnDrag(const engine::PointerEventData& event) {
    if (!bIsDown || transRotateTarget == nullptr)
        return;
    // Moving 10 pixels to the right gives -10 degrees; vertical movement is ignored.
    const float degrees = -event.delta.x;
    preMousePos = event.position;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    // Each drag event adds its own turn, relative to the target's rotation, so the event's delta
    // is used and not the distance from the press.
    engine::Engine::Current()
        .tweens()
        .LocalRotate(transRotateTarget->transform(), turn, kTurnTime)
        .SetRelative()
        .SetEase(engine::Ease::Linear);
}
