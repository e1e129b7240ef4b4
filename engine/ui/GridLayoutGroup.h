#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Lays the active children out in a grid of equal cells, row by row (or column by column) from a
// corner, inside the padding; the block of cells sits in the rectangle by `childAlignment`.
// Runs after every frame's updates, and at once through LayOut().
class GridLayoutGroup final : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    glm::vec4 padding{0.0f};  // left, right, top, bottom
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // with a fixed constraint; values below 1 count as 1

    void LayOut();
    // Columns and rows the active children take.
    glm::ivec2 gridSize() const;
    // The size that holds every cell with the padding.
    glm::vec2 preferredSize() const;

protected:
    void LateUpdate() override { LayOut(); }

private:
    int activeChildren() const;
};

}  // namespace engine
