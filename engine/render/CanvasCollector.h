#pragma once
#include <glm/glm.hpp>

namespace engine {
class Canvas;
}

namespace engine::render {

class SpriteGlyphCache;
class UiBatch;

// Turns the canvases' laid-out graphics into interface quads: each quad's corners through its
// object's matrix to screen pixels, its 0..1 coordinates into the atlas, its colour premultiplied,
// grey images marked, and the masks above it as the scissor.
class CanvasCollector {
public:
    explicit CanvasCollector(SpriteGlyphCache& cache) : cache_(cache) {}

    // Appends every enabled canvas, in drawing order.
    void CollectAll(UiBatch& batch);
    void Collect(Canvas& canvas, UiBatch& batch);

private:
    SpriteGlyphCache& cache_;
};

}  // namespace engine::render
