/*
 * Packs padded rectangles onto one page by keeping a skyline, a left-to-right run of segments that
 * covers the page width without gaps. Place tries segment starts through RestingRow, keeps the
 * lowest corner, then has Raise lift the skyline under it. Room left beneath a raised part is not
 * offered again.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>

namespace engine::render {

AtlasPacker::AtlasPacker(int pageSize, int padding)
    : size_(pageSize), padding_(padding), skyline_{{0, pageSize, 0}} {}

std::optional<glm::ivec2> AtlasPacker::Place(int width, int height) {
    const int w = width + 2 * padding_;
    const int h = height + 2 * padding_;
    if (width <= 0 || height <= 0 || w > size_ || h > size_)
        return std::nullopt;
    std::optional<glm::ivec2> best;  // lower-left corner, padding included
    // Segments run in x order, so the first start with less than w columns to its right ends the
    // search.
    for (size_t i = 0; i < skyline_.size() && skyline_[i].x + w <= size_; ++i) {
        const int y = RestingRow(i, w);
        // The strict comparison keeps the leftmost of equally low places.
        if (y + h <= size_ && (!best || y < best->y))
            best = glm::ivec2{skyline_[i].x, y};
    }
    if (!best)
        return std::nullopt;
    Raise(best->x, w, best->y + h);
    usedHeight_ = std::max(usedHeight_, best->y + h);
    return *best + glm::ivec2(padding_);
}

int AtlasPacker::RestingRow(size_t first, int paddedWidth) const {
    int y = 0;
    const int end = skyline_[first].x + paddedWidth;
    for (size_t i = first; i < skyline_.size() && skyline_[i].x < end; ++i)
        y = std::max(y, skyline_[i].y);
    return y;
}

// The skyline over [x, x + paddedWidth) rises to `top` (x is where a segment starts); neighbours
// at the same row join.
void AtlasPacker::Raise(int x, int paddedWidth, int top) {
    const int end = x + paddedWidth;
    std::vector<Segment> next;
    next.reserve(skyline_.size() + 2);
    bool raised = false;
    for (const Segment& s : skyline_) {
        const int sEnd = s.x + s.width;
        if (sEnd <= x || s.x >= end) {
            next.push_back(s);
            continue;
        }
        if (!raised)
            next.push_back({x, paddedWidth, top});
        raised = true;
        // Raising 4 columns at x 0 to row 3 on {0, 10, 0} gives {0, 4, 3} and keeps the rest as
        // {4, 6, 0}.
        if (sEnd > end)
            next.push_back({end, sEnd - end, s.y});
    }
    skyline_.clear();
    for (const Segment& s : next) {
        if (!skyline_.empty() && skyline_.back().y == s.y && skyline_.back().x + skyline_.back().width == s.x)
            skyline_.back().width += s.width;
        else
            skyline_.push_back(s);
    }
}

}  // namespace engine::render
