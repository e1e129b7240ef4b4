#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class ComponentRegistry;
class RectTransform;
}  // namespace engine
class LongPressDrag;

// The transparent copy of the highlighted button that lies over the guide's mask. It covers the
// real button every frame and passes the player's touches on to it (and to its long-press drag,
// if it has one), so the real button acts; its own button tells the guide that it was pressed.
class GuideTargetBtn : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::DragHandler {
public:
    engine::RectTransform* rectTransform = nullptr;
    engine::Button* btnSelf = nullptr;  // on this object, after this component
    std::function<void()> OnEndDragAction;

    static void Register(engine::ComponentRegistry& registry);

    // Covers `btnSrc` from now on; without a button the overlay hides.
    void SetAsTarget(engine::Button* btnSrc);
    // Whether the overlay takes presses at all.
    void SetEnable(bool bEnable);
    engine::Button* target() const;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerClick(const engine::PointerEventData& event) override;
    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;

protected:
    void LateUpdate() override;

private:
    bool Forwarding() const;
    LongPressDrag* DragSrc() const;
    void CoverTarget();

    engine::ComponentRef<engine::Button> btnSrc_;
    engine::ComponentRef<LongPressDrag> btnDragSrc_;
};
