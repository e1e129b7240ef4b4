#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/TextureAtlas.h"

namespace engine {
class FontFace;
class SpriteAsset;
}  // namespace engine

namespace engine::render {

// A glyph bitmap's place in the atlas (none for a glyph without pixels) and its size and bearing
// (the offset of its upper-left corner from the pen, y up) in pixels.
struct CachedGlyph {
    std::optional<AtlasRegion> region;
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};
};

// Sprites and glyphs in the atlas, added the first time they are drawn. A sprite whose file cannot
// be read, or a glyph the face cannot render, is remembered as missing and not tried again. A sprite
// on a page of its own gives the page back once it has not been drawn for kOwnPageFrames frames,
// and is read again when it is drawn again.
class SpriteGlyphCache {
public:
    static constexpr uint64_t kOwnPageFrames = 300;

    explicit SpriteGlyphCache(TextureAtlas& atlas) : atlas_(atlas) {}

    std::optional<AtlasRegion> Sprite(const SpriteAsset& sprite);
    const CachedGlyph& Glyph(const FontFace& face, uint32_t glyphIndex, int pixelSize);
    // Called after each drawn frame.
    void EndFrame();

    // Sprites whose files could not be read, and faces asked for their missing-glyph box.
    const std::set<std::string>& missing() const { return missing_; }
    void NoteMissing(std::string what) { missing_.insert(std::move(what)); }

private:
    TextureAtlas& atlas_;
    std::map<std::string, std::optional<AtlasRegion>> sprites_;
    std::map<std::string, uint64_t>
        ownPagesDrawn_;  // a sprite on a page of its own: the frame it was last drawn in
    uint64_t frame_ = 0;
    std::map<std::tuple<const FontFace*, uint32_t, int>, CachedGlyph> glyphs_;
    std::set<std::string> missing_;
};

}  // namespace engine::render
