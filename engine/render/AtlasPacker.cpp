#include "engine/render/AtlasPacker.h"

namespace engine::render {

std::optional<glm::ivec2> AtlasPacker::Place(int width, int height) {
    const int w = width + 2 * padding_;
    const int h = height + 2 * padding_;
    if (width <= 0 || height <= 0 || w > size_ || h > size_)
        return std::nullopt;
    // The first shelf that is tall enough without wasting more than half of its height; then a
    // new shelf; when the page has no room for one, any shelf that is tall enough.
    if (auto at = PlaceOnShelf(w, h, true))
        return at;
    if (nextShelfY_ + h <= size_) {
        shelves_.push_back({nextShelfY_, h, w});
        nextShelfY_ += h;
        return glm::ivec2{padding_, shelves_.back().y + padding_};
    }
    return PlaceOnShelf(w, h, false);
}

std::optional<glm::ivec2> AtlasPacker::PlaceOnShelf(int w, int h, bool snug) {
    for (Shelf& shelf : shelves_) {
        if (h <= shelf.height && (!snug || h * 2 >= shelf.height) && shelf.usedWidth + w <= size_) {
            glm::ivec2 at{shelf.usedWidth + padding_, shelf.y + padding_};
            shelf.usedWidth += w;
            return at;
        }
    }
    return std::nullopt;
}

}  // namespace engine::render
