#pragma once
#include <memory>

#include "engine/tween/Tween.h"
#include "ui/DirtyNode.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

enum class eSlotShowAnim : int32_t { None = 0, Scale = 1, Move = 2 };

// The data of one slot; screens derive their records from it.
class UIItemData {
public:
    virtual ~UIItemData() = default;
};

// One slot of a slot grid: its record, its place in the grid, its selection and show animation.
class UIItemSlot : public DirtyNode {
public:
    static constexpr float kMoveFromX = 1100.0f;
    static constexpr float kMoveTime = 0.2f;
    static constexpr float kMoveStagger = 0.05f;
    static constexpr float kScaleTime = 0.18f;
    static constexpr float kScaleStagger = 0.04f;

    engine::GameObject* goBg = nullptr;
    engine::GameObject* m_SelectOnObj = nullptr;
    engine::GameObject* m_SelectOffObj = nullptr;
    int nIndex = -1;
    bool bTopUpTarget = false;
    std::shared_ptr<UIItemData> nItemData;
    engine::Tween tweenShow;

    static void Register(engine::ComponentRegistry& registry);

    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool selected) { m_isSelected = selected; }
    template <class T>
    T* GetItemData() const {
        return dynamic_cast<T*>(nItemData.get());
    }

    virtual void SetItemData(std::shared_ptr<UIItemData> itemData) { nItemData = std::move(itemData); }
    virtual void UnSelected();
    virtual void OnSelected();
    virtual bool CanSelect() const { return true; }
    // Selects the slot in the grid it belongs to.
    virtual void OnClickItem();

    // The show animation towards the slot's laid-out place `localTarget`.
    void DoAnim(eSlotShowAnim anim, const glm::vec3& localTarget);
    void OnReset() override;

protected:
    void Awake() override;

private:
    bool m_isSelected = false;
};
