#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine::render {

// Places rectangles on a square page in shelves (rows as tall as their tallest item), leaving
// `padding` pixels around each so that filtering never reads a neighbour.
class AtlasPacker {
public:
    explicit AtlasPacker(int pageSize, int padding = 1) : size_(pageSize), padding_(padding) {}

    // The lower-left corner of a free w x h place, or nothing when the page is full.
    std::optional<glm::ivec2> Place(int width, int height);
    int pageSize() const { return size_; }

private:
    std::optional<glm::ivec2> PlaceOnShelf(int paddedWidth, int paddedHeight, bool snug);

    struct Shelf {
        int y, height, usedWidth;
    };
    int size_;
    int padding_;
    int nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace engine::render
