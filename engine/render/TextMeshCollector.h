#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
class FontLibrary;
class TextMesh;
}  // namespace engine

namespace engine::render {

class SpriteGlyphCache;
class UiBatch;

// Lays out the world's labels facing a camera: each one at its object's position on the screen,
// at the height its character size, font size and scale give it at that distance, in the default
// face (characters it lacks from the fallback), one line per newline, placed by its anchor.
// Labels behind the camera are left out.
class TextMeshCollector {
public:
    TextMeshCollector(SpriteGlyphCache& cache, const FontLibrary& fonts) : cache_(cache), fonts_(fonts) {}

    void Collect(const std::vector<TextMesh*>& texts, const Camera& camera, glm::vec2 screen, UiBatch& batch);

private:
    void CollectOne(const TextMesh& text, const Camera& camera, glm::vec2 screen, UiBatch& batch);

    SpriteGlyphCache& cache_;
    const FontLibrary& fonts_;
};

}  // namespace engine::render
