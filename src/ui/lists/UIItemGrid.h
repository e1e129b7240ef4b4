#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "ui/lists/UIItemSlot.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class GridLayoutGroup;
class ScrollRect;
}  // namespace engine

enum class Arrangement : int32_t { Horizontal = 0, Vertical = 1 };

// Copies of a slot template laid out in rows (Horizontal) or columns (Vertical), one per record,
// with single selection, an optional show animation and a top-up that closes a removed slot's gap.
class UIItemGrid : public engine::Component {
public:
    static constexpr float kTopupTime = 0.2f;

    engine::GameObject* m_template = nullptr;
    Arrangement mArrangement = Arrangement::Horizontal;
    eSlotShowAnim slotMoveType = eSlotShowAnim::None;
    int maxPerLine = 1;
    bool bAllowDiffHeightSlot = false;
    int BottomPadding = 0;
    engine::ScrollRect* scrollRect = nullptr;
    std::vector<UIItemSlot*> mItemSlotList;
    std::vector<std::shared_ptr<UIItemData>>* mDataList = nullptr;
    UIItemSlot* mSelect = nullptr;
    int mSelectIndex = -1;
    std::function<void(UIItemSlot*, UIItemSlot*)> _OnSelectChange;
    std::function<void(UIItemSlot*)> _OnSelect;
    bool mSlotMove = true;
    float cellWidth = 100.0f;
    float cellHeight = 100.0f;
    engine::GridLayoutGroup* layoutGroup = nullptr;
    engine::Sequence sequenceTopup;

    static void Register(engine::ComponentRegistry& registry);

    // Lays out one slot per record (none for null); the grid keeps the list it is given.
    void SetDataProvider(std::vector<std::shared_ptr<UIItemData>>* dataList);
    std::vector<std::shared_ptr<UIItemData>>* DataProvider() const { return mDataList; }
    virtual void RefreshSlots(int targetCount);
    // The slots whose objects are shown.
    std::vector<UIItemSlot*> getListSlot() const;
    void SelectItemSlot(UIItemSlot* slot);
    void SelectItemSlot(int index);
    UIItemSlot* SelectItem() const { return mSelect; }
    void SetSelectItem(UIItemSlot* slot);
    bool AutoSelect() const { return mAutoSelect; }
    void SetAutoSelect(bool autoSelect) { mAutoSelect = autoSelect; }
    void SetSlotMove(bool bMove) { mSlotMove = bMove; }
    void DoSlotTopup(std::function<void()> OnComplete);
    bool IsTopuping() const { return sequenceTopup.playing(); }

protected:
    void Awake() override;

private:
    // Slots per line, at least one.
    int PerLine() const { return maxPerLine > 0 ? maxPerLine : 1; }
    glm::vec2 CellSize() const;
    void CollectSlots();
    UIItemSlot* SlotAt(size_t i);
    glm::vec3 PlaceOf(int i, UIItemSlot& slot, glm::vec3& runningEnd, glm::vec2& summed) const;
    void Resize(int lines, const glm::vec2& summed);

    bool mAutoSelect = false;
};
