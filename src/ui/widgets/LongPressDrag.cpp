/*
 * Decides whether a press on the handle moves the target or scrolls the view behind it.
 * OnPointerDown starts a hold timer that Update advances; once it passes fStartTime, BeginDrag
 * claims the press for the target. If a drag begins before that, OnBeginDrag sets bScrolling_, and
 * its events are forwarded to the scroll view until OnEndDrag.
 */
#include "ui/widgets/LongPressDrag.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

void LongPressDrag::Register(engine::ComponentRegistry& registry) {
    registry.Register<LongPressDrag>("LongPressDrag")
        .Reference("scroll", &LongPressDrag::scroll)
        .Reference("transDragTarget", &LongPressDrag::transDragTarget)
        .Field("bCanDragScroll", &LongPressDrag::bCanDragScroll);
}

void LongPressDrag::OnPointerDown(const engine::PointerEventData& event) {
    bIsDown = true;
    fStartTimer = 0.0f;
    vecPointerStartScreenPos = event.position;
    if (transDragTarget != nullptr)
        vecStartLocalPos = transDragTarget->transform().localPosition();
}

void LongPressDrag::OnPointerUp(const engine::PointerEventData&) {
    bIsDown = false;
    if (bBeginDrag)
        EndDrag();
}

void LongPressDrag::Update() {
    // A press that already drags or scrolls must not start a second drag.
    if (!bIsDown || bBeginDrag || bScrolling_)
        return;
    fStartTimer += engine::Engine::Current().time().deltaTime();
    if (fStartTimer > fStartTime)
        BeginDrag();
}

void LongPressDrag::BeginDrag() {
    bBeginDrag = true;
    bIsDraging = true;
    if (OnBeginDragAction)
        OnBeginDragAction();
}

// Pointer up and drag end can both lead here; the saved flag lets OnEndDragAction run once per
// drag.
void LongPressDrag::EndDrag() {
    const bool bWasDragging = bBeginDrag;
    bBeginDrag = false;
    bIsDraging = false;
    if (bWasDragging && OnEndDragAction)
        OnEndDragAction();
}

void LongPressDrag::OnBeginDrag(const engine::PointerEventData& event) {
    // When the drag isn't forwarded here, the hold timer keeps running and can still start the
    // target's drag.
    if (bIsDraging || !bCanDragScroll || scroll == nullptr)
        return;
    bScrolling_ = true;
    scroll->OnBeginDrag(event);
}

void LongPressDrag::OnDrag(const engine::PointerEventData& event) {
    if (bScrolling_) {
        scroll->OnDrag(event);
        return;
    }
    if (!bIsDraging || transDragTarget == nullptr)
        return;
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // Measured from the press point, not added up per event. Dividing by the canvas scale turns
    // pixels into local units: 30 pixels at scale 2 move the target by 15.
    const glm::vec2 moved = (event.position - vecPointerStartScreenPos) / scale;
    transDragTarget->transform().SetLocalPosition(vecStartLocalPos + glm::vec3(moved, 0.0f));
}

void LongPressDrag::OnEndDrag(const engine::PointerEventData& event) {
    if (bScrolling_) {
        bScrolling_ = false;
        scroll->OnEndDrag(event);
        return;
    }
    if (bIsDraging)
        EndDrag();
}
