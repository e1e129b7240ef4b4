#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace engine {

class ScrollRect;
class RectTransform;

// One cell of a RecyclingList. A cell object is reused for whichever item scrolls into view:
// UpdateContent is called each time it is given an item.
class RecyclingCell : public Component {
public:
    // The item this cell shows, -1 while it is in the pool.
    int index() const { return index_; }

    // Once, when the cell is made from the template.
    virtual void Initialize() {}
    // Whenever the cell is given an item (or asked to refresh).
    virtual void UpdateContent(int index) { (void)index; }
    // Whenever the list moves: the cell's position in the viewport, 0 at the start edge, 1 at the end.
    virtual void UpdatePosition(float position) { (void)position; }

private:
    friend class RecyclingList;
    int index_ = -1;
};

// A virtualizing list: as many cells as the viewport can show, made from a template and reused as
// items scroll in and out, along the scroll view's vertical (or horizontal) axis. Empty space
// before the first and after the last cell, spacing between cells, scroll and jump to an item.
// The scroll view is the one on the same object unless one is set; its content holds the cells.
class RecyclingList : public Component {
public:
    GameObject* cellTemplate = nullptr;
    ScrollRect* scrollRect = nullptr;

    float paddingHead() const { return paddingHead_; }
    float paddingTail() const { return paddingTail_; }
    float spacing() const { return spacing_; }
    void SetPaddingHead(float padding);
    void SetPaddingTail(float padding);
    void SetSpacing(float spacing);

    int itemCount() const { return itemCount_; }
    // Sets the number of items and redraws every visible cell.
    void SetItemCount(int count);
    // Gives every visible cell its item again.
    void Refresh();
    // Places the content and the cells again (after a size change).
    void Relayout();
    // The cell's size along the scroll axis (the template's height, or width when horizontal).
    float cellSize() const;
    bool vertical() const;

    // Scrolls so that the item sits at `alignment` of the viewport (0 at the start edge, 0.5 in the
    // middle, 1 at the end edge), over `duration` seconds with the easing, or at once.
    void ScrollTo(int index, float duration, Ease ease, float alignment);
    void JumpTo(int index, float alignment);
    bool scrolling() const { return animation_.has_value(); }

    // The cells that show items now, in item order.
    std::vector<RecyclingCell*> visibleCells() const;
    // Every cell made so far (shown or pooled).
    size_t cellCount() const { return cells_.size(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Animation {
        float from, to, duration, elapsed;
        Ease ease;
    };

    ScrollRect* scroll() const;
    RectTransform* contentRect() const;
    // How far the content is scrolled along the axis, from the start edge.
    float scrollOffset() const;
    void SetScrollOffset(float offset);
    float OffsetFor(int index, float alignment) const;
    float viewLength() const;
    void UpdateCells(bool refreshAll);
    RecyclingCell* TakeCell();
    void Place(RecyclingCell& cell, int index);

    float paddingHead_ = 0.0f;
    float paddingTail_ = 0.0f;
    float spacing_ = 0.0f;
    int itemCount_ = 0;
    std::vector<ComponentRef<RecyclingCell>> cells_;
    std::optional<Animation> animation_;
    float lastOffset_ = -1.0f;
};

}  // namespace engine
