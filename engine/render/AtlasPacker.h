#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine::render {

// Places rectangles on a square page, each as low as it goes (and then as far left) on the
// skyline of what is placed already, leaving `padding` pixels around each so that filtering never
// reads a neighbour. The rows in use grow from the bottom, so a page needs only that many rows.
class AtlasPacker {
public:
    explicit AtlasPacker(int pageSize, int padding = 1);

    // The lower-left corner of a free w x h place, or nothing when the page has no room for it.
    std::optional<glm::ivec2> Place(int width, int height);
    int pageSize() const { return size_; }
    // The rows from the bottom that hold anything, padding included.
    int usedHeight() const { return usedHeight_; }

private:
    // The lowest free row over [x, x + width) of the page.
    struct Segment {
        int x, width, y;
    };
    // The lowest row a `paddedWidth` wide place starting at segment `first` can sit on.
    int RestingRow(size_t first, int paddedWidth) const;
    void Raise(int x, int paddedWidth, int top);

    int size_;
    int padding_;
    int usedHeight_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace engine::render
