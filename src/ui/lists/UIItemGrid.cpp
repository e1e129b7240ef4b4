/*
 * Lays out one slot object per record in rows or columns and keeps at most one slot selected.
 * SetDataProvider stores a pointer to the caller's list, and RefreshSlots does the rest: it reuses
 * or clones slots, hands each its record, places it and resizes the grid's own rectangle. Surplus
 * slots are deactivated and kept for later refreshes. Selection runs through SelectItemSlot, which
 * calls SetSelectItem and then the callbacks. DoSlotTopup closes the gap left by a marked slot by
 * moving later ones up.
 */
#include "ui/lists/UIItemGrid.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {

// The position of the name in the list becomes the enum value, so names must be given in enum
// order, counted from 0: "Move" in {"None", "Scale", "Move"} gives 2. An unlisted name throws.
template <class E>
E ByName(const nlohmann::json& value, std::initializer_list<const char*> names) {
    const std::string name = value.get<std::string>();
    int i = 0;
    for (const char* n : names) {
        if (name == n)
            return static_cast<E>(i);
        ++i;
    }
    throw std::invalid_argument("unknown value \"" + name + "\"");
}

glm::vec2 SizeOf(const engine::GameObject& object) {
    const engine::RectTransform* rect = object.rectTransform();
    return rect != nullptr ? rect->size() : glm::vec2(0.0f);
}

}  // namespace

void UIItemGrid::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIItemGrid>("UIItemGrid")
        .Reference("m_template", &UIItemGrid::m_template)
        .Custom<Arrangement>(
            "mArrangement", [](const nlohmann::json& v) { return ByName<Arrangement>(v, {"Horizontal", "Vertical"}); },
            [](UIItemGrid& g, const Arrangement& a) { g.mArrangement = a; })
        .Custom<eSlotShowAnim>(
            "slotMoveType", [](const nlohmann::json& v) { return ByName<eSlotShowAnim>(v, {"None", "Scale", "Move"}); },
            [](UIItemGrid& g, const eSlotShowAnim& a) { g.slotMoveType = a; })
        .Field("maxPerLine", &UIItemGrid::maxPerLine)
        .Field("bAllowDiffHeightSlot", &UIItemGrid::bAllowDiffHeightSlot)
        .Field("BottomPadding", &UIItemGrid::BottomPadding)
        .Reference("scrollRect", &UIItemGrid::scrollRect);
}

void UIItemGrid::Awake() {
    // Fetched before CellSize is called, which prefers the layout group's cell size to the
    // template's own.
    layoutGroup = gameObject().GetComponent<engine::GridLayoutGroup>();
    if (m_template == nullptr)
        return;
    const glm::vec2 cell = CellSize();
    cellWidth = cell.x;
    cellHeight = cell.y;
    // Before any data only the length of a full line is known, so the other side gets 100 until
    // Resize sets both. With cells 80 wide and 4 per line, Horizontal starts at 320 by 100.
    if (engine::RectTransform* rect = gameObject().rectTransform())
        rect->SetSize(mArrangement == Arrangement::Vertical ? glm::vec2(100.0f, cellHeight * PerLine())
                                                            : glm::vec2(cellWidth * PerLine(), 100.0f));
}

// Requires a non-null m_template, because its scale is applied to the layout group's size too: a
// 100 by 50 cell at scale 0.8 counts as 80 by 40.
glm::vec2 UIItemGrid::CellSize() const {
    const glm::vec2 scale(m_template->transform().localScale());
    return (layoutGroup != nullptr ? layoutGroup->cellSize : SizeOf(*m_template)) * scale;
}

void UIItemGrid::SetDataProvider(std::vector<std::shared_ptr<UIItemData>>* dataList) {
    // The list is not copied. It must outlive its use here, since later RefreshSlots calls read
    // through this pointer; null shows no slots.
    mDataList = dataList;
    RefreshSlots(dataList != nullptr ? static_cast<int>(dataList->size()) : 0);
}

void UIItemGrid::CollectSlots() {
    engine::GameObject* parent = m_template->parent();
    if (parent == nullptr)
        return;
    std::vector<UIItemSlot*> found;
    for (const auto& child : parent->children())
        if (UIItemSlot* slot = child->GetComponent<UIItemSlot>())
            found.push_back(slot);
    // A single hit is normally the template, which SlotAt adopts as the first slot anyway. Only
    // two or more mean that slots were laid out beforehand and should be reused.
    if (found.size() > 1)
        mItemSlotList = found;
}

UIItemSlot* UIItemGrid::SlotAt(size_t i) {
    if (i < mItemSlotList.size())
        return mItemSlotList[i];
    engine::GameObject* object = m_template;
    // The first slot is the template object itself; later ones are clones placed under the same
    // parent and named after it with their index, such as "Slot(3)" for a template called "Slot".
    if (!mItemSlotList.empty()) {
        object = &engine::Instantiate(*m_template, m_template->parent());
        object->SetName(m_template->name() + "(" + std::to_string(i) + ")");
    }
    UIItemSlot* slot = object->GetComponent<UIItemSlot>();
    if (slot == nullptr)
        return nullptr;
    // The template doubles as slot 0 and may be selected when it is cloned, so a new slot is put
    // into the unselected state first.
    slot->UnSelected();
    slot->SetIsSelected(false);
    mItemSlotList.push_back(slot);
    return slot;
}

glm::vec3 UIItemGrid::PlaceOf(int i, UIItemSlot& slot, glm::vec3& runningEnd, glm::vec2& summed) const {
    const glm::vec3 current = slot.transform().localPosition();
    const int per = PerLine();
    // With equal cells, i % per is the place within a line and i / per is the line. For i = 7 and
    // 3 per line, Horizontal gives column 1, row 2, and Vertical gives column 2, row 1. Rows go
    // down, hence the negative y.
    if (!bAllowDiffHeightSlot) {
        if (mArrangement == Arrangement::Horizontal) {
            const engine::RectTransform* rect = gameObject().rectTransform();
            // A pivot right of the centre mirrors the rows, so they run from right to left.
            const float sign = rect != nullptr && rect->pivot.x > 0.5f ? -1.0f : 1.0f;
            return {sign * cellWidth * static_cast<float>(i % per), -cellHeight * static_cast<float>(i / per),
                    current.z};
        }
        return {cellWidth * static_cast<float>(i / per), -cellHeight * static_cast<float>(i % per), current.z};
    }
    // Slots of differing size are stacked one after another, and PerLine plays no part in their
    // places. The first keeps its position and each later one starts where the previous ended:
    // from y = 0, heights 50 and 80 put the second slot at -50 and the third at -130.
    const glm::vec2 size = SizeOf(slot.gameObject());
    summed += size;
    glm::vec3 place = current;
    if (i > 0)
        place = mArrangement == Arrangement::Horizontal ? glm::vec3(0.0f, runningEnd.y, current.z)
                                                        : glm::vec3(runningEnd.x, 0.0f, current.z);
    runningEnd = place + glm::vec3(size.x, -size.y, 0.0f);
    return place;
}

void UIItemGrid::RefreshSlots(int targetCount) {
    if (m_template == nullptr)
        return;
    const glm::vec2 cell = CellSize();
    cellWidth = cell.x;
    cellHeight = cell.y;
    if (mItemSlotList.empty())
        CollectSlots();
    // Covers the larger of both counts: with 5 slots and 3 records, slots 3 and 4 are still
    // visited so that they get deactivated. A negative target counts as 0.
    const size_t count = std::max(static_cast<size_t>(std::max(targetCount, 0)), mItemSlotList.size());
    glm::vec3 runningEnd(0.0f);
    glm::vec2 summed(0.0f);
    for (size_t i = 0; i < count; ++i) {
        UIItemSlot* slot = SlotAt(i);
        if (slot == nullptr)
            continue;
        const bool active = static_cast<int>(i) < targetCount;
        slot->nIndex = static_cast<int>(i);
        slot->gameObject().SetActive(active);
        if (!active)
            continue;
        // The record is applied before PlaceOf runs, because PlaceOf may measure the slot and its
        // size can depend on the content.
        slot->SetItemData(mDataList != nullptr && i < mDataList->size() ? (*mDataList)[i] : nullptr);
        slot->Dirty(true);
        const glm::vec3 place = PlaceOf(static_cast<int>(i), *slot, runningEnd, summed);
        slot->transform().SetLocalPosition(place);
        if (mSlotMove)
            slot->DoAnim(slotMoveType, place);
    }
    // If there is no slot yet, the loop has not touched the template, and it would stay visible as
    // an empty entry.
    if (mItemSlotList.empty())
        m_template->SetActive(false);
    const int records = mDataList != nullptr ? static_cast<int>(mDataList->size()) : 0;
    // Rounds up to whole lines: 7 records at 3 per line give (7 + 2) / 3 = 3.
    Resize((records + PerLine() - 1) / PerLine(), summed);
    // The selection is restored by index, not by record, and is clamped: index 6 with 4 records
    // left becomes 3. An index of -1 means nothing was selected and stays so. The callbacks run
    // again even if the same slot remains selected.
    if (mAutoSelect && targetCount > 0 && mSelectIndex != -1) {
        mSelectIndex = std::min(mSelectIndex, targetCount - 1);
        SelectItemSlot(mSelectIndex);
    }
}

void UIItemGrid::Resize(int lines, const glm::vec2& summed) {
    engine::RectTransform* rect = gameObject().rectTransform();
    if (rect == nullptr)
        return;
    const float per = static_cast<float>(PerLine());
    glm::vec2 size = mArrangement == Arrangement::Horizontal
                         ? glm::vec2(cellWidth * per, cellHeight * static_cast<float>(lines))
                         : glm::vec2(cellWidth * static_cast<float>(lines), cellHeight * per);
    // Along the stacking direction the summed real sizes replace cell size times lines; the other
    // side keeps its computed value.
    if (bAllowDiffHeightSlot) {
        if (mArrangement == Arrangement::Horizontal)
            size.y = summed.y;
        else
            size.x = summed.x;
    }
    // Added to the height in both arrangements, also when Vertical makes the grid grow sideways.
    size.y += static_cast<float>(BottomPadding);
    rect->SetSize(size);
}

std::vector<UIItemSlot*> UIItemGrid::getListSlot() const {
    std::vector<UIItemSlot*> shown;
    for (UIItemSlot* slot : mItemSlotList)
        if (slot->gameObject().activeInHierarchy())
            shown.push_back(slot);
    return shown;
}

void UIItemGrid::SetSelectItem(UIItemSlot* slot) {
    // A slot that refuses selection leaves the present one in place, while null passes the test
    // and clears it. Choosing the selected slot again does not repeat OnSelected.
    if ((slot != nullptr && !slot->CanSelect()) || slot == mSelect)
        return;
    if (mSelect != nullptr) {
        mSelect->UnSelected();
        mSelect->SetIsSelected(false);
    }
    mSelect = slot;
    if (slot != nullptr) {
        slot->OnSelected();
        slot->SetIsSelected(true);
    }
    mSelectIndex = slot != nullptr ? slot->nIndex : -1;
}

void UIItemGrid::SelectItemSlot(UIItemSlot* slot) {
    // Read before SetSelectItem overwrites it. The callbacks run even when the selection was
    // refused or unchanged; both arguments of _OnSelectChange are then the same slot.
    UIItemSlot* old = mSelect;
    SetSelectItem(slot);
    if (_OnSelectChange)
        _OnSelectChange(mSelect, old);
    if (_OnSelect)
        _OnSelect(mSelect);
}

void UIItemGrid::SelectItemSlot(int index) {
    // If the slot with this index is inactive or refuses selection, nothing changes and no
    // callback runs.
    for (UIItemSlot* slot : mItemSlotList)
        if (slot->nIndex == index && slot->gameObject().activeInHierarchy() && slot->CanSelect()) {
            SelectItemSlot(slot);
            return;
        }
}

void UIItemGrid::DoSlotTopup(std::function<void()> OnComplete) {
    if (IsTopuping())
        return;
    // Finds the first marked slot and then the first unmarked slot with a higher index, so a run
    // of marked slots is closed as one gap.
    auto marked = std::find_if(mItemSlotList.begin(), mItemSlotList.end(), [](UIItemSlot* s) { return s->bTopUpTarget; });
    UIItemSlot* later = nullptr;
    if (marked != mItemSlotList.end())
        for (UIItemSlot* slot : mItemSlotList)
            if (slot->nIndex > (*marked)->nIndex && !slot->bTopUpTarget) {
                later = slot;
                break;
            }
    // With nothing marked or nothing behind it there is no animation to wait for, so completion is
    // reported at once.
    if (marked == mItemSlotList.end() || later == nullptr) {
        if (OnComplete)
            OnComplete();
        return;
    }
    (*marked)->bTopUpTarget = false;
    // The distance is measured once and applied to each slot from later onwards, which keeps their
    // spacing. With the marked slot at y = -100 and later at -300 the rise is 200, so slots at
    // -300 and -400 end at -100 and -200.
    const float rise = (*marked)->transform().localPosition().y - later->transform().localPosition().y;
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    sequenceTopup = tweens.CreateSequence();
    bool first = true;
    for (UIItemSlot* slot : mItemSlotList) {
        if (slot->nIndex < later->nIndex)
            continue;
        engine::Tween move =
            tweens.LocalMoveY(slot->transform(), slot->transform().localPosition().y + rise, kTopupTime);
        if (first)
            sequenceTopup.Append(move);
        else
            sequenceTopup.Join(move);
        first = false;
    }
    // The sequence finishes after this call has returned, so the callback takes ownership of
    // OnComplete.
    sequenceTopup.AppendCallback([OnComplete = std::move(OnComplete)] {
        if (OnComplete)
            OnComplete();
    });
}
