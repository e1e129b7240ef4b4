/*
 * Shows a long list with a few cell objects by working out from the scroll offset which items are
 * in view. Relayout() sizes the content for all items, corrects the offset and moves the cells in
 * use; UpdateCells() then pools cells outside the range and fills the gaps through TakeCell().
 * LateUpdate() advances a scroll animation and runs UpdateCells() when the offset has changed,
 * whatever moved the content. A cell's index_ is the shared state: -1 means pooled, and otherwise
 * no two cells hold the same item.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* RecyclingList::scroll() const {
    return scrollRect ? scrollRect : gameObject().GetComponent<ScrollRect>();
}

RectTransform* RecyclingList::contentRect() const {
    const ScrollRect* s = scroll();
    return s ? s->content : nullptr;
}

// Vertical wins when the scroll view allows both axes, and is also the answer without a scroll
// view.
bool RecyclingList::vertical() const {
    const ScrollRect* s = scroll();
    return !s || s->vertical;
}

float RecyclingList::cellSize() const {
    const RectTransform* rect = cellTemplate ? cellTemplate->rectTransform() : nullptr;
    if (!rect)
        return 0.0f;
    const int axis = vertical() ? 1 : 0;
    return rect->size()[axis] * rect->localScale()[axis];
}

float RecyclingList::viewLength() const {
    const ScrollRect* s = scroll();
    return s ? s->viewRect().size()[vertical() ? 1 : 0] : 0.0f;
}

void RecyclingList::SetPaddingHead(float padding) {
    paddingHead_ = padding;
    Relayout();
}

void RecyclingList::SetPaddingTail(float padding) {
    paddingTail_ = padding;
    Relayout();
}

void RecyclingList::SetSpacing(float spacing) {
    spacing_ = spacing;
    Relayout();
}

void RecyclingList::SetItemCount(int count) {
    itemCount_ = std::max(count, 0);
    Relayout();
    // Relayout() gives content only to cells that take a new item; this pass repeats it for all
    // visible ones, so UpdateContent() can run twice for one cell.
    UpdateCells(true);
}

void RecyclingList::Refresh() {
    UpdateCells(true);
}

void RecyclingList::Relayout() {
    RectTransform* content = contentRect();
    if (!content)
        return;
    if (cellTemplate && cellTemplate->activeSelf())
        cellTemplate->SetActive(false);
    // Five cells of 100 with spacing 10 and padding 20 and 30 need 20 + 30 + 500 + 40 = 590. The
    // max keeps an empty list from subtracting a gap.
    const float length = paddingHead_ + paddingTail_ + float(itemCount_) * cellSize() +
                         float(std::max(itemCount_ - 1, 0)) * spacing_;
    if (vertical()) {
        content->anchorMin = {0.0f, 1.0f};
        content->anchorMax = {1.0f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        content->sizeDelta = {0.0f, length};
    } else {
        content->anchorMin = {0.0f, 0.0f};
        content->anchorMax = {0.0f, 1.0f};
        content->pivot = {0.0f, 0.5f};
        content->sizeDelta = {length, 0.0f};
    }
    // Clamps the present offset to the new length: at offset 700 in a view of 300, shrinking the
    // content to 500 moves it to 200.
    SetScrollOffset(scrollOffset());
    for (const auto& ref : cells_)
        if (auto cell = ref.lock(); cell && cell->index_ >= 0)
            Place(*cell, cell->index_);
    UpdateCells(false);
}

float RecyclingList::scrollOffset() const {
    const RectTransform* content = contentRect();
    if (!content)
        return 0.0f;
    return vertical() ? content->anchoredPosition.y : -content->anchoredPosition.x;
}

void RecyclingList::SetScrollOffset(float offset) {
    RectTransform* content = contentRect();
    if (!content)
        return;
    const float length = content->size()[vertical() ? 1 : 0];
    offset = std::clamp(offset, 0.0f, std::max(0.0f, length - viewLength()));
    if (vertical())
        content->anchoredPosition = {0.0f, offset};
    else
        content->anchoredPosition = {-offset, 0.0f};
}

float RecyclingList::OffsetFor(int index, float alignment) const {
    const float start = paddingHead_ + float(std::clamp(index, 0, std::max(itemCount_ - 1, 0))) * (cellSize() + spacing_);
    // With cells of 100, spacing 10, head padding 20 and a view of 300, item 5 starts at 570 and
    // alignment 0.5 gives 570 - 0.5 * 200 = 470. The result can lie outside the scroll range;
    // SetScrollOffset() clamps it.
    return start - alignment * (viewLength() - cellSize());
}

void RecyclingList::ScrollTo(int index, float duration, Ease ease, float alignment) {
    if (duration <= 0.0f) {
        JumpTo(index, alignment);
        return;
    }
    if (ScrollRect* s = scroll())
        s->StopMovement();
    animation_ = Animation{scrollOffset(), OffsetFor(index, alignment), duration, 0.0f, ease};
}

void RecyclingList::JumpTo(int index, float alignment) {
    animation_.reset();
    if (ScrollRect* s = scroll())
        s->StopMovement();
    SetScrollOffset(OffsetFor(index, alignment));
    UpdateCells(false);
}

std::vector<RecyclingCell*> RecyclingList::visibleCells() const {
    std::vector<RecyclingCell*> out;
    for (const auto& ref : cells_)
        if (auto cell = ref.lock(); cell && cell->index_ >= 0)
            out.push_back(cell.get());
    std::sort(out.begin(), out.end(), [](RecyclingCell* a, RecyclingCell* b) { return a->index_ < b->index_; });
    return out;
}

void RecyclingList::Start() {
    Relayout();
}

void RecyclingList::LateUpdate() {
    if (animation_) {
        // Unscaled time keeps the scroll running at its own pace when game time is slowed or
        // paused.
        animation_->elapsed += Engine::Current().time().unscaledDeltaTime();
        const float t = std::min(animation_->elapsed / animation_->duration, 1.0f);
        SetScrollOffset(animation_->from + (animation_->to - animation_->from) * Evaluate(animation_->ease, t));
        if (t >= 1.0f)
            animation_.reset();
    }
    if (scrollOffset() != lastOffset_)
        UpdateCells(false);
}

void RecyclingList::UpdateCells(bool refreshAll) {
    if (!contentRect() || !cellTemplate)
        return;
    // The loops below use lock() without a test, so dead references must go first.
    std::erase_if(cells_, [](const ComponentRef<RecyclingCell>& ref) { return ref.expired() || ref.lock()->destroyed(); });
    const float offset = scrollOffset();
    lastOffset_ = offset;
    // At least 1, so that cells without a size cannot cause a division by zero.
    const float step = std::max(cellSize() + spacing_, 1.0f);
    // With cells of 100, spacing 10, head padding 20, a view of 300 and offset 250, first is
    // floor(230 / 110) = 2 and last is floor(530 / 110) = 4.
    const int first = std::max(0, static_cast<int>(std::floor((offset - paddingHead_) / step)));
    const int last = std::min(itemCount_ - 1, static_cast<int>(std::floor((offset + viewLength() - paddingHead_) / step)));
    // Cells that left the view go back to the pool first, so that they can take the new items.
    for (const auto& ref : cells_) {
        auto cell = ref.lock();
        if (cell->index_ >= 0 && (cell->index_ < first || cell->index_ > last)) {
            cell->index_ = -1;
            cell->gameObject().SetActive(false);
        }
    }
    // Every index_ still set lies in first..last here, so subtracting first gives a valid slot.
    std::vector<bool> shown(static_cast<size_t>(std::max(last - first + 1, 0)), false);
    for (const auto& ref : cells_) {
        auto cell = ref.lock();
        if (cell->index_ < 0)
            continue;
        shown[static_cast<size_t>(cell->index_ - first)] = true;
        if (refreshAll)
            cell->UpdateContent(cell->index_);
    }
    // Runs over items rather than cells_, because TakeCell() can append to cells_.
    for (int index = first; index <= last; ++index) {
        if (shown[static_cast<size_t>(index - first)])
            continue;
        RecyclingCell* cell = TakeCell();
        cell->index_ = index;
        Place(*cell, index);
        cell->UpdateContent(index);
    }
    const float view = std::max(viewLength(), 1.0f);
    // Passes the cell's centre as a fraction of the view: with the numbers above, item 2 gives (20
    // + 220 + 50 - 250) / 300, about 0.13.
    for (RecyclingCell* cell : visibleCells())
        cell->UpdatePosition((paddingHead_ + float(cell->index_) * step + cellSize() * 0.5f - offset) / view);
}

RecyclingCell* RecyclingList::TakeCell() {
    for (const auto& ref : cells_)
        if (auto cell = ref.lock(); cell->index_ < 0) {
            cell->gameObject().SetActive(true);
            return cell.get();
        }
    GameObject& object = Instantiate(*cellTemplate, &contentRect()->gameObject());
    // Relayout() switches the template off, so the copy is switched on explicitly.
    object.SetActive(true);
    RecyclingCell* cell = object.GetComponent<RecyclingCell>();
    if (!cell)
        cell = &object.AddComponent<RecyclingCell>();
    cells_.push_back(RefTo(*cell));
    cell->Initialize();
    return cell;
}

void RecyclingList::Place(RecyclingCell& cell, int index) {
    RectTransform* rect = cell.gameObject().rectTransform();
    if (!rect)
        return;
    const float start = paddingHead_ + float(index) * (cellSize() + spacing_);
    if (vertical()) {
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->anchoredPosition = {0.0f, -start};
    } else {
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {start, 0.0f};
    }
}

}  // namespace engine
