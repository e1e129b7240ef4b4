/*
 * Puts records and a shared selection on top of engine::RecyclingList. The grid holds the records
 * and passes only their count to the base list; a cell finds its grid through its parents and
 * fetches its record by its own index. The selection lives in Context, and both scrolling calls
 * change it before they move the list.
 */
#include "ui/lists/UIGridFancy.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace {

float AlignmentValue(UIAlignment alignment) {
    switch (alignment) {
        case UIAlignment::Upper:
            return 0.0f;
        case UIAlignment::Middle:
            return 0.5f;
        case UIAlignment::Lower:
            return 1.0f;
    }
    // Reached only for a value outside the enumerators, which is then treated like Upper.
    return 0.0f;
}

}  // namespace

UIGridFancy* UISlotFancy::Grid() const {
    return gameObject().GetComponentInParent<UIGridFancy>();
}

const UIItemDataFancy* UISlotFancy::ItemData() const {
    const UIGridFancy* grid = Grid();
    return grid != nullptr ? grid->ItemAt(index()) : nullptr;
}

void UIGridFancy::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIGridFancy>("UIGridFancy")
        .Reference("cellTemplate", &UIGridFancy::cellTemplate)
        .Property<float>("PaddingTop", [](UIGridFancy& g, float v) { g.SetPaddingHead(v); })
        .Property<float>("PaddingBottom", [](UIGridFancy& g, float v) { g.SetPaddingTail(v); })
        .Property<float>("Spacing", [](UIGridFancy& g, float v) { g.SetSpacing(v); });
}

void UIGridFancy::Start() {
    RecyclingList::Start();
    // The template is an object in the scene itself, so it is switched off to keep it from showing
    // beside the cells.
    if (cellTemplate != nullptr)
        cellTemplate->SetActive(false);
}

void UIGridFancy::UpdateData(std::vector<std::shared_ptr<UIItemDataFancy>> items) {
    // The records are replaced before the count is set, so a cell refilled by SetItemCount already
    // reads the new ones.
    items_ = std::move(items);
    SetItemCount(static_cast<int>(items_.size()));
}

const UIItemDataFancy* UIGridFancy::ItemAt(int index) const {
    // With 5 records, 4 is the last valid index; -1 and 5 give nullptr instead of reading outside
    // the vector.
    return index >= 0 && index < DataCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void UIGridFancy::Select(int index) {
    if (index == Context.SelectedIndex)
        return;
    Context.SelectedIndex = index;
    Refresh();
}

void UIGridFancy::ScrollTo(int index, float duration, engine::Ease easing, UIAlignment alignment) {
    Select(index);
    RecyclingList::ScrollTo(index, duration, easing, AlignmentValue(alignment));
}

void UIGridFancy::JumpTo(int index, UIAlignment alignment) {
    Select(index);
    RecyclingList::JumpTo(index, AlignmentValue(alignment));
}
