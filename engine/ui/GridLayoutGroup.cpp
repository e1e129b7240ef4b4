/*
 * Works out how many columns and rows the active children need, then places each child by its
 * index in that grid. LayOut builds on gridSize and preferredSize, so all three follow the same
 * child count. It overwrites the children's anchors, size and position on each run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

int GridLayoutGroup::activeChildren() const {
    int count = 0;
    // LayOut skips children by the same test. The two must agree, or indices would run past the
    // grid.
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && !child->destroyed() && child->rectTransform())
            ++count;
    return count;
}

glm::ivec2 GridLayoutGroup::gridSize() const {
    const int count = activeChildren();
    if (count == 0)
        return {0, 0};
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::min(fixed, count);
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = (count + fixed - 1) / fixed;
    } else {
        const RectTransform* rect = gameObject().rectTransform();
        const float width = rect ? rect->size().x - padding.x - padding.y : cellSize.x;
        const float step = cellSize.x + spacing.x;
        // n cells need n steps less one spacing, hence the added spacing: width 320 with cells of
        // 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
        // column that fits exactly.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step))) : 1;
        columns = std::min(columns, count);
    }
    if (constraint == Constraint::FixedRowCount)
        return {columns, std::min(fixed, count)};
    return {columns, (count + columns - 1) / columns};
}

glm::vec2 GridLayoutGroup::preferredSize() const {
    const glm::ivec2 grid = gridSize();
    // There is one gap fewer than cells, and never below zero: 3 by 2 cells of 100 with spacing 10
    // take 320 by 210.
    const glm::vec2 cells = glm::vec2(grid) * cellSize + glm::max(glm::vec2(grid) - 1.0f, 0.0f) * spacing;
    return cells + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void GridLayoutGroup::LayOut() {
    const RectTransform* rect = gameObject().rectTransform();
    if (!rect)
        return;
    const glm::ivec2 grid = gridSize();
    if (grid.x == 0)
        return;
    const glm::vec2 size = rect->size();
    const glm::vec2 used = preferredSize() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    const glm::vec2 room = size - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    // The anchor value splits into a column and a row of 0 to 2, which shift the block by none,
    // half or all of the spare room. With 80 spare, column 1 shifts it by 40.
    const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const glm::vec2 start(padding.x + (room.x - used.x) * 0.5f * float(column),
                          padding.z + (room.y - used.y) * 0.5f * float(row));  // from the upper-left
    const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool bottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    int i = 0;
    for (const auto& child : gameObject().children()) {
        RectTransform* cell = child->rectTransform();
        if (!child->activeSelf() || child->destroyed() || !cell)
            continue;
        // With 3 columns and 2 rows, child 4 goes to (1, 1) by rows and to (2, 0) by columns.
        int x = startAxis == Axis::Horizontal ? i % grid.x : i / grid.y;
        int y = startAxis == Axis::Horizontal ? i / grid.x : i % grid.y;
        if (right)
            x = grid.x - 1 - x;
        if (bottom)
            y = grid.y - 1 - y;
        const glm::vec2 offset = start + glm::vec2(x, y) * (cellSize + spacing);
        cell->anchorMin = cell->anchorMax = {0.0f, 1.0f};
        cell->sizeDelta = cellSize;
        // Offsets run down from the upper-left while y points up, hence the minus. The pivot is
        // what gets placed: offset (110, 0), cell 100 and a central pivot give (160, -50).
        cell->anchoredPosition = {offset.x + cell->pivot.x * cellSize.x, -(offset.y + (1.0f - cell->pivot.y) * cellSize.y)};
        // Counts placed children only, so skipped ones leave no hole.
        ++i;
    }
}

}  // namespace engine
