/*
 * Checks a scrolling list that reuses its cells, and a grid that places its children. The list
 * tests share a 600 x 450 viewport whose scroll area and list work on the same content rectangle;
 * they change the item count or the scroll position and then read which cells are shown and where.
 * The grid tests set the layout's fields and call LayOut directly, with no frame in between.
 * Expected positions follow from the cell sizes, gaps and padding given in the fixtures.
 */
#include <gtest/gtest.h>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Kind = engine::WindowEvent::Kind;

// Counts what each cell was asked to show.
class CountingCell : public engine::RecyclingCell {
public:
    // Counts per cell object, not per item: a cell that is reused for another item keeps its
    // count, while each new index is appended to the list below.
    int initialized = 0;
    std::vector<int> shown;
    void Initialize() override { ++initialized; }
    void UpdateContent(int index) override { shown.push_back(index); }
};

class Scrolling : public UiTest {
protected:
    // A 600 x 450 viewport with a list of cells 100 high, 10 apart, 20 of padding before the first.
    Scrolling() {
        engine_.registry().Register<CountingCell>("CountingCell");
        engine::Image& view = Panel("View", nullptr, {0, 0}, {600, 450});
        view.gameObject().AddComponent<engine::RectMask>();
        content = &Rect("Content", &view.gameObject(), {0, 0}, {600, 450});
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        scroll->content = content->rectTransform();
        cellTemplate = &Rect("Cell", content, {0, 0}, {600, 100});
        cellTemplate->AddComponent<CountingCell>();
        list = &view.gameObject().AddComponent<engine::RecyclingList>();
        list->cellTemplate = cellTemplate;
        list->SetPaddingHead(20);
        list->SetSpacing(10);
    }
    std::vector<int> VisibleIndices() {
        std::vector<int> out;
        for (auto* cell : list->visibleCells())
            out.push_back(cell->index());
        return out;
    }
    // Top edge of a cell, from the viewport's top edge.
    float TopOf(engine::RecyclingCell& cell) {
        glm::vec3 corners[4];
        cell.gameObject().rectTransform()->GetWorldCorners(corners);
        // The viewport is 450 high and centred, so its top edge is 225 above the centre. Screen y
        // grows upwards, hence top minus corner gives a distance downwards, and the scale factor
        // turns pixels back into canvas units.
        return (ScreenAt({0, 225}).y - corners[1].y) / canvas->scaleFactor();
    }

    engine::GameObject* content = nullptr;
    engine::GameObject* cellTemplate = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RecyclingList* list = nullptr;
};

TEST_F(Scrolling, OnlyTheCellsInViewAreMadeAndTheyAreReusedAsTheListMoves) {
    list->SetItemCount(100);
    Frame();
    EXPECT_FALSE(cellTemplate->activeSelf());
    // 450 high: cells start at 20, 130, 240, 350 (and 460 is out of view).
    EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1, 2, 3}));
    const size_t made = list->cellCount();
    EXPECT_EQ(made, 4u);
    EXPECT_NEAR(TopOf(*list->visibleCells()[1]), 130.0f, 1e-3f);
    // The head padding comes once, and 100 cells have 99 gaps between them: 11010 in all.
    EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 20 + 100 * 100 + 99 * 10);

    list->JumpTo(50, 0.0f);
    // Item 50 starts at 20 + 50 * 110 = 5520, which is now the top edge. Item 54 then starts at
    // 440, just inside the 450 high viewport, so five cells are shown where the unscrolled list
    // needed four. The change shows without running a frame.
    EXPECT_EQ(VisibleIndices(), (std::vector<int>{50, 51, 52, 53, 54}));
    EXPECT_LE(list->cellCount(), made + 1);  // reused: at most one more for the part-shown fifth row
    EXPECT_NEAR(TopOf(*list->visibleCells()[0]), 0.0f, 1e-3f);
    int initialized = 0;
    for (auto* cell : list->visibleCells())
        initialized += static_cast<CountingCell*>(cell)->initialized;
    // Moving from item 0 to item 50 gave the cells new content, but must not have initialized them
    // again.
    EXPECT_EQ(initialized, static_cast<int>(list->visibleCells().size()));

    // The content is 11010 high and the viewport 450, so the furthest scroll is 10560. Normalized
    // position 0 stands for that end and 1 for the start.
    list->JumpTo(99, 1.0f);  // the last item at the bottom edge: clamped to the end of the list
    EXPECT_EQ(VisibleIndices().back(), 99);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(Scrolling, FewerItemsHideTheRestAndRefreshRedrawsTheShownOnes) {
    list->SetItemCount(10);
    Frame();
    list->SetItemCount(2);
    EXPECT_EQ(VisibleIndices(), (std::vector<int>{0, 1}));
    auto* first = static_cast<CountingCell*>(list->visibleCells()[0]);
    const size_t before = first->shown.size();
    // The count stays the same, yet each shown cell must be asked for its content once more, here
    // again for index 0.
    list->Refresh();
    EXPECT_EQ(first->shown.size(), before + 1);
    EXPECT_EQ(first->shown.back(), 0);
    list->SetItemCount(0);
    EXPECT_TRUE(VisibleIndices().empty());
}

TEST_F(Scrolling, ScrollToEasesToTheItemOverItsDuration) {
    list->SetItemCount(100);
    Frame();
    list->ScrollTo(30, 0.5f, engine::Ease::OutQuad, 0.5f);
    // Fifteen frames are 0.25 s, half of the duration. The twenty that follow bring the total to
    // about 0.58 s, past the end of the 0.5 s movement.
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_TRUE(list->scrolling());
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(list->scrolling());
    // Item 30 sits in the middle: its top 175 below the viewport's top (450 / 2 - 100 / 2).
    bool found = false;
    for (auto* cell : list->visibleCells()) {
        if (cell->index() == 30) {
            found = true;
            EXPECT_NEAR(TopOf(*cell), 175.0f, 1e-2f);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Scrolling, DraggingMovesTheListAndAnOverscrollSpringsBack) {
    list->SetItemCount(100);
    Frame();
    // All four events are handled in one frame. ScreenAt applies the canvas scale, so the finger
    // travels 300 canvas units and the content must follow by the same amount.
    Post(Kind::PointerDown, ScreenAt({0, 0}));
    Post(Kind::PointerMove, ScreenAt({0, 100}));
    Post(Kind::PointerMove, ScreenAt({0, 300}));
    Post(Kind::PointerUp, ScreenAt({0, 300}));
    Frame();
    EXPECT_NEAR(content->rectTransform()->anchoredPosition.y, 300.0f, 1e-2f);
    for (int i = 0; i < 5; ++i)
        Frame();
    // Item 1 ends at 230 and item 2 at 340, so item 2 is the first in view as long as inertia adds
    // less than 40 to the 300 scrolled.
    EXPECT_EQ(VisibleIndices().front(), 2);  // scrolled 300 (and on by inertia)

    // Left-over inertia would otherwise carry the list away from the position set next.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->rectTransform()->anchoredPosition.y, 0.0f, 1e-2f);
    Post(Kind::PointerDown, ScreenAt({0, 0}));
    Post(Kind::PointerMove, ScreenAt({0, -200}));
    Frame();
    // Read while the pointer is still down, before the spring back can begin.
    const float stretched = content->rectTransform()->anchoredPosition.y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -200.0f);  // an elastic pull moves less than the finger
    Post(Kind::PointerUp, ScreenAt({0, -200}));
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(content->rectTransform()->anchoredPosition.y, 0.0f, 0.05f);
}

class GridLayout : public UiTest {
protected:
    engine::GridLayoutGroup& Grid(int children) {
        engine::GameObject& grid = Rect("Grid", nullptr, {0, 0}, {500, 500});
        auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
        layout.cellSize = {100, 50};
        layout.spacing = {10, 20};
        layout.padding = {5, 5, 8, 8};
        // The children start at 1 x 1, so a child that measures 100 x 50 later got its size from
        // the layout.
        for (int i = 0; i < children; ++i)
            Rect("Slot" + std::to_string(i), &grid, {0, 0}, {1, 1});
        return layout;
    }
    // Upper-left corner of a child from the grid's upper-left corner (y down).
    glm::vec2 CornerOf(engine::GridLayoutGroup& grid, int child) {
        const engine::RectTransform& r = *grid.gameObject().GetChild(child)->rectTransform();
        const glm::vec2 local(r.localPosition());
        // The local position is that of the child's pivot, measured from the grid's centre with y
        // up. With a centred pivot, a 100 x 50 child at (-195, 217) gives -195 - 50 + 250 = 5 and
        // 250 - (217 + 25) = 8.
        return {local.x - r.pivot.x * r.size().x + 250, 250 - (local.y + (1 - r.pivot.y) * r.size().y)};
    }
};

TEST_F(GridLayout, FillsRowsFromTheCornerWithSpacingAndPadding) {
    auto& grid = Grid(5);
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.LayOut();
    // Five children in two columns need three rows, the last one half filled. A row step is 50 +
    // 20 = 70 and a column step 100 + 10 = 110.
    EXPECT_EQ(grid.gridSize(), glm::ivec2(2, 3));
    EXPECT_EQ(CornerOf(grid, 0), glm::vec2(5, 8));
    EXPECT_EQ(CornerOf(grid, 1), glm::vec2(115, 8));
    EXPECT_EQ(CornerOf(grid, 4), glm::vec2(5, 8 + 2 * 70));
    EXPECT_EQ(grid.gameObject().GetChild(4)->rectTransform()->size(), glm::vec2(100, 50));
    EXPECT_EQ(grid.preferredSize(), glm::vec2(5 + 210 + 5, 8 + 190 + 8));
}

TEST_F(GridLayout, FlexibleColumnsFitTheWidthAndInactiveChildrenTakeNoCell) {
    auto& grid = Grid(6);
    grid.gameObject().GetChild(1)->SetActive(false);
    grid.LayOut();
    EXPECT_EQ(grid.gridSize(), glm::ivec2(4, 2));  // (490 + 10) / 110 = 4 columns for 5 children
    // With child 1 switched off, child 2 moves up into the second cell and child 5 becomes the
    // fifth, which opens the second row at 8 + 70.
    EXPECT_EQ(CornerOf(grid, 2), glm::vec2(115, 8));
    EXPECT_EQ(CornerOf(grid, 5), glm::vec2(5, 78));
}

TEST_F(GridLayout, ColumnFirstFromTheLowerRightWithTheBlockCentred) {
    auto& grid = Grid(3);
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 2;
    grid.startAxis = engine::GridLayoutGroup::Axis::Vertical;
    grid.startCorner = engine::GridLayoutGroup::Corner::LowerRight;
    grid.childAlignment = engine::TextAnchor::MiddleCenter;
    grid.constraintCount = 0;  // counts as 1
    grid.LayOut();
    // A count of 0 is raised to one row, so the three children end up in three columns, filled
    // from the right.
    EXPECT_EQ(grid.gridSize(), glm::ivec2(3, 1));
    // Used 320 of the 490 wide room: 85 each side; the first child is rightmost.
    EXPECT_EQ(CornerOf(grid, 0), glm::vec2(5 + 85 + 220, 8 + (484 - 50) / 2.0f));
    EXPECT_EQ(CornerOf(grid, 2), glm::vec2(5 + 85, 8 + (484 - 50) / 2.0f));
}

}  // namespace
}  // namespace uitest
