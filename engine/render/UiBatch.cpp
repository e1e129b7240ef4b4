#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void UiBatch::Clear() {
    vertices_.clear();
    commands_.clear();
}

void UiBatch::AddQuad(const std::array<UiDrawVertex, 4>& corners, int page,
                      const std::optional<glm::ivec4>& scissor) {
    if (commands_.empty() || commands_.back().page != page || commands_.back().scissor != scissor)
        commands_.push_back({page, scissor, static_cast<uint32_t>(quadCount()), 0});
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    ++commands_.back().quadCount;
}

glm::ivec4 ScissorPixels(const glm::vec4& rect) {
    const int x0 = static_cast<int>(std::lround(rect.x));
    const int y0 = static_cast<int>(std::lround(rect.y));
    const int x1 = static_cast<int>(std::lround(rect.x + rect.z));
    const int y1 = static_cast<int>(std::lround(rect.y + rect.w));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine::render
