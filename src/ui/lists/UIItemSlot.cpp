/*
 * Handles one slot's click, selected look and show animation. A click goes to the UIItemGrid on
 * the parent object, which makes the selection; OnSelected and UnSelected then just swap the two
 * marker objects. OnReset hides a slot whose nIndex is negative, and DoAnim keeps its running
 * tween in tweenShow.
 */
#include "ui/lists/UIItemSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "ui/UIExtend.h"
#include "ui/lists/UIItemGrid.h"

void UIItemSlot::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIItemSlot>("UIItemSlot")
        .Reference("goBg", &UIItemSlot::goBg)
        .Reference("m_SelectOnObj", &UIItemSlot::m_SelectOnObj)
        .Reference("m_SelectOffObj", &UIItemSlot::m_SelectOffObj)
        .Field("bTopUpTarget", &UIItemSlot::bTopUpTarget);
}

void UIItemSlot::Awake() {
    UIExtend::SetActive(m_SelectOnObj, false);
    UIExtend::SetActive(m_SelectOffObj, true);
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::ComponentRef<UIItemSlot> self = engine::RefTo(*this);
        // Holds a reference instead of this, so a click that arrives after the slot is destroyed
        // does nothing.
        button->AddListener([self] {
            if (auto slot = self.lock(); slot && !slot->destroyed())
                slot->OnClickItem();
        });
    }
}

void UIItemSlot::UnSelected() {
    UIExtend::SetActive(m_SelectOnObj, false);
    UIExtend::SetActive(m_SelectOffObj, true);
}

void UIItemSlot::OnSelected() {
    UIExtend::SetActive(m_SelectOnObj, true);
    UIExtend::SetActive(m_SelectOffObj, false);
}

void UIItemSlot::OnClickItem() {
    // Looks at the direct parent alone; a slot nested any deeper below its grid ignores clicks.
    engine::GameObject* parent = gameObject().parent();
    if (UIItemGrid* grid = parent != nullptr ? parent->GetComponent<UIItemGrid>() : nullptr)
        grid->SelectItemSlot(this);
}

void UIItemSlot::OnReset() {
    // Restores full size, since DoAnim's Scale animation starts goBg at zero.
    if (goBg != nullptr)
        goBg->transform().SetLocalScale(glm::vec3(1.0f));
    if (nIndex < 0)
        gameObject().SetActive(false);
}

void UIItemSlot::DoAnim(eSlotShowAnim anim, const glm::vec3& localTarget) {
    // Ends the previous animation first, so two tweens don't drive the same slot.
    tweenShow.Kill();
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    // Staggers the slots by their order under the parent: sibling 3 starts a Move after 3 * 0.05 =
    // 0.15 s, and a Scale after 4 * 0.04 = 0.16 s.
    const float sibling = static_cast<float>(gameObject().siblingIndex());
    if (anim == eSlotShowAnim::Move) {
        transform().SetLocalPosition({kMoveFromX, localTarget.y, localTarget.z});
        // Back to the slot's own column, not to x 0 (which would stack a grid's columns).
        tweenShow = tweens.LocalMoveX(transform(), localTarget.x, kMoveTime).SetDelay(sibling * kMoveStagger);
    } else if (anim == eSlotShowAnim::Scale && goBg != nullptr) {
        goBg->transform().SetLocalScale(glm::vec3(0.0f));
        tweenShow = tweens.Scale(goBg->transform(), 1.0f, kScaleTime).SetDelay((sibling + 1.0f) * kScaleStagger);
    }
}
