/*
 * Stores quads as four vertices each and describes them by runs. A quad extends the last run or
 * starts a new one, never an earlier one, which keeps the drawing order.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void UiBatch::Clear() {
    vertices_.clear();
    commands_.clear();
}

void UiBatch::AddQuad(const std::array<UiDrawVertex, 4>& corners, std::optional<int> page,
                      const std::optional<glm::ivec4>& scissor) {
    UiDrawCommand* last = commands_.empty() ? nullptr : &commands_.back();
    const bool joins = last && last->scissor == scissor && (!page || last->plainOnly || last->page == *page);
    if (!joins) {
        commands_.push_back({page.value_or(0), scissor, static_cast<uint32_t>(quadCount()), 0, !page});
        last = &commands_.back();
    } else if (page && last->plainOnly) {
        // A run of plain quads takes the page of its first textured quad.
        last->page = *page;
        last->plainOnly = false;
    }
    // One such quad switches its whole run; the others look the same, as grey 0 and a negative
    // radius change nothing.
    last->effects = last->effects || std::any_of(corners.begin(), corners.end(), [](const UiDrawVertex& v) {
                        return v.gray != 0.0f || v.hole.z >= 0.0f;
                    });
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    ++last->quadCount;
}

glm::ivec4 ScissorPixels(const glm::vec4& rect) {
    // Edges are rounded rather than sizes, so touching rectangles neither overlap nor gap: x 0.4
    // with width 10.2 ends at 11, where a neighbour starting at 10.6 begins.
    const int x0 = static_cast<int>(std::lround(rect.x));
    const int y0 = static_cast<int>(std::lround(rect.y));
    const int x1 = static_cast<int>(std::lround(rect.x + rect.z));
    const int y1 = static_cast<int>(std::lround(rect.y + rect.w));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine::render
