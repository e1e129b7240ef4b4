#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine::render {

// A vertex of the interface pass: screen pixels from the lower-left, atlas coordinates, the
// colour with its alpha premultiplied, how grey the texel is drawn (0 or 1), and the round hole
// cut out of it: centre in screen pixels, radius in pixels (negative: no hole) and the time the
// hole was opened, in seconds since the scene loaded.
struct UiDrawVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float gray;
    glm::vec4 hole{0.0f, 0.0f, -1.0f, 0.0f};
};

// A run of quads drawn with one call: same atlas page, same clipping rectangle.
struct UiDrawCommand {
    int page = 0;
    std::optional<glm::ivec4> scissor;  // x, y, w, h in pixels from the lower-left
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    bool plainOnly = true;  // no quad has needed a page yet
    bool effects = false;   // a quad is drawn grey or cuts a hole
};

// Collects the quads of a frame's interface in drawing order and merges neighbours that share
// their page and clip into one command.
class UiBatch {
public:
    void Clear();
    // `page` nothing: a plain-colour quad, which samples the white block that every page has in
    // the same place, and so joins the run before it whatever its page.
    void AddQuad(const std::array<UiDrawVertex, 4>& corners, std::optional<int> page,
                 const std::optional<glm::ivec4>& scissor);

    const std::vector<UiDrawVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiDrawVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
};

// Pixels of a clip rectangle given in (possibly fractional) pixels: the pixels whose centres it
// covers, never negative in size.
glm::ivec4 ScissorPixels(const glm::vec4& rect);

}  // namespace engine::render
