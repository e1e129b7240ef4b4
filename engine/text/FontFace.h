#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Vertical metrics of a face, in font units (divide by unitsPerEm and multiply by a pixel size).
struct FontMetrics {
    int unitsPerEm = 1000;
    int ascender = 800;   // above the baseline, positive
    int descender = -200;  // below the baseline, negative
    int lineGap = 0;
    int lineHeight() const { return ascender - descender + lineGap; }
};

// One glyph's horizontal advance and outline box, in font units.
struct GlyphInfo {
    float advance = 0.0f;
    glm::vec4 bounds{0.0f};  // xMin, yMin, xMax, yMax relative to the pen on the baseline
};

// An 8-bit coverage bitmap of one glyph at one pixel size. `bearing` is the offset of the bitmap's
// upper-left corner from the pen on the baseline (x right, y up), in pixels. Rows run top to bottom.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    glm::ivec2 bearing{0};
    std::vector<uint8_t> coverage;  // width * height bytes
};

// One font file behind a small interface: metrics, kerning and glyph bitmaps. Layout works in font
// units, which scale linearly with the pixel size because glyphs are loaded unhinted; the renderer
// rasterises the same glyphs through RenderGlyph. Implementations are immutable after loading
// except for caches, and are used from the main thread only.
class FontFace {
public:
    virtual ~FontFace() = default;

    virtual const std::string& familyName() const = 0;
    virtual const FontMetrics& metrics() const = 0;
    // The glyph for a character, or 0 (the face's missing-glyph box) when the face has none.
    virtual uint32_t GlyphIndex(char32_t character) const = 0;
    virtual const GlyphInfo& Glyph(uint32_t glyphIndex) const = 0;
    // Extra advance between two glyphs, in font units (usually negative or 0).
    virtual float Kerning(uint32_t left, uint32_t right) const = 0;
    virtual GlyphBitmap RenderGlyph(uint32_t glyphIndex, int pixelSize) const = 0;

    // Pixels per font unit at a pixel size (the em height in pixels).
    float Scale(float pixelSize) const { return pixelSize / static_cast<float>(metrics().unitsPerEm); }
};

}  // namespace engine
