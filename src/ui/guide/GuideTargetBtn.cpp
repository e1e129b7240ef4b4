/*
 * Lays an overlay on a real button and passes pointer and drag events on to it and to its
 * LongPressDrag, if it has one. SetAsTarget chooses the button or hides the overlay, and
 * LateUpdate keeps it covering the button. The target is held weakly, so events are dropped once
 * it is gone. Disabling btnSelf stops the forwarding of everything but the end of a drag, which
 * lets a guide block presses while the overlay stays in place.
 */
#include "ui/guide/GuideTargetBtn.h"

#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "ui/widgets/LongPressDrag.h"

void GuideTargetBtn::Register(engine::ComponentRegistry& registry) {
    registry.Register<GuideTargetBtn>("GuideTargetBtn").Reference("btnSelf", &GuideTargetBtn::btnSelf);
}

void GuideTargetBtn::SetAsTarget(engine::Button* btnSrc) {
    rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (btnSrc == nullptr) {
        btnSrc_.reset();
        btnDragSrc_.reset();
        gameObject().SetActive(false);
        return;
    }
    btnSrc_ = engine::RefTo(*btnSrc);
    LongPressDrag* drag = btnSrc->gameObject().GetComponent<LongPressDrag>();
    // Replaced even when the new button has no LongPressDrag, or drags would still reach the
    // previous target's.
    btnDragSrc_ = drag != nullptr ? engine::RefTo(*drag) : engine::ComponentRef<LongPressDrag>{};
    gameObject().SetActive(true);
    CoverTarget();
}

void GuideTargetBtn::SetEnable(bool bEnable) {
    if (btnSelf != nullptr)
        btnSelf->SetInteractable(bEnable);
}

engine::Button* GuideTargetBtn::target() const {
    auto live = btnSrc_.lock();
    return live && !live->destroyed() ? live.get() : nullptr;
}

LongPressDrag* GuideTargetBtn::DragSrc() const {
    auto live = btnDragSrc_.lock();
    return live && !live->destroyed() ? live.get() : nullptr;
}

bool GuideTargetBtn::Forwarding() const {
    return target() != nullptr && (btnSelf == nullptr || btnSelf->IsInteractable());
}

void GuideTargetBtn::LateUpdate() {
    CoverTarget();
}

// The overlay takes the real button's pivot, size and place on screen (the interface's world
// space is the screen), so it covers it wherever it moves.
void GuideTargetBtn::CoverTarget() {
    engine::Button* src = target();
    auto* own = dynamic_cast<engine::RectTransform*>(&transform());
    auto* srcRect = src != nullptr ? dynamic_cast<engine::RectTransform*>(&src->transform()) : nullptr;
    if (own == nullptr || srcRect == nullptr)
        return;
    // The position is that of the pivot, so the pivots must agree: with a pivot x of 0 against
    // 0.5, a button 200 wide would be covered 100 units off.
    own->pivot = srcRect->pivot;
    own->SetSize(srcRect->size());
    own->SetPosition(srcRect->position());
}

void GuideTargetBtn::OnPointerDown(const engine::PointerEventData& event) {
    if (!Forwarding())
        return;
    target()->OnPointerDown(event);
    if (LongPressDrag* drag = DragSrc())
        drag->OnPointerDown(event);
}

void GuideTargetBtn::OnPointerUp(const engine::PointerEventData& event) {
    if (!Forwarding())
        return;
    target()->OnPointerUp(event);
    if (LongPressDrag* drag = DragSrc()) {
        // Ends the press by hand; EndDrag runs only if a drag had begun, so a plain tap does not
        // end one.
        drag->bIsDown = false;
        if (drag->bBeginDrag)
            drag->EndDrag();
    }
}

void GuideTargetBtn::OnPointerClick(const engine::PointerEventData& event) {
    if (!Forwarding())
        return;
    // The real button goes first, because Press runs the listener with which FormGuide moves to
    // the next step.
    target()->OnPointerClick(event);
    if (btnSelf != nullptr)
        btnSelf->Press();
}

void GuideTargetBtn::OnPointerEnter(const engine::PointerEventData& event) {
    if (Forwarding())
        target()->OnPointerEnter(event);
}

void GuideTargetBtn::OnPointerExit(const engine::PointerEventData& event) {
    if (Forwarding())
        target()->OnPointerExit(event);
}

void GuideTargetBtn::OnBeginDrag(const engine::PointerEventData& event) {
    if (!Forwarding())
        return;
    if (LongPressDrag* drag = DragSrc())
        drag->OnBeginDrag(event);
}

void GuideTargetBtn::OnDrag(const engine::PointerEventData& event) {
    if (!Forwarding())
        return;
    if (LongPressDrag* drag = DragSrc())
        drag->OnDrag(event);
}

void GuideTargetBtn::OnEndDrag(const engine::PointerEventData& event) {
    // Not gated by Forwarding(), so a drag under way when btnSelf is disabled still gets its end.
    if (OnEndDragAction)
        OnEndDragAction();
    if (LongPressDrag* drag = DragSrc())
        drag->OnEndDrag(event);
}
