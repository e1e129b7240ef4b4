#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class FontFace;
class SpriteAsset;

struct UiVertex {
    glm::vec2 position{0.0f};  // canvas units, relative to the graphic's pivot
    glm::vec4 color{1.0f};
    // 0..1 across the texture source, (0, 0) at its lower-left corner, v up, for sprites and glyph
    // bitmaps alike (a glyph bitmap's rows run from the top: v 1 is its first row).
    glm::vec2 uv{0.0f};
};

// What a quad is textured with.
enum class UiTextureKind { None, Sprite, Glyph };

struct UiGlyphSource {
    const FontFace* face = nullptr;
    uint32_t glyphIndex = 0;
    int pixelSize = 0;  // the size to rasterise at: the font size in screen pixels
};

// One quad of an interface mesh. Corners run lower-left, upper-left, upper-right, lower-right.
struct UiQuad {
    std::array<UiVertex, 4> corners{};
    UiTextureKind texture = UiTextureKind::None;
    const SpriteAsset* sprite = nullptr;  // UiTextureKind::Sprite; owned by the image that made it
    UiGlyphSource glyph;                  // UiTextureKind::Glyph
};

}  // namespace engine
