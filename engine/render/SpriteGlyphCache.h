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

// Sprites and glyphs in the atlas, added the first time they are drawn. A sprite whose file cannot
// be read, or a glyph the face cannot render, is remembered as missing and not tried again.
class SpriteGlyphCache {
public:
    explicit SpriteGlyphCache(TextureAtlas& atlas) : atlas_(atlas) {}

    std::optional<AtlasRegion> Sprite(const SpriteAsset& sprite);
    // Nothing for a glyph without pixels (a space) as well as for a missing one.
    std::optional<AtlasRegion> Glyph(const FontFace& face, uint32_t glyphIndex, int pixelSize);

    // Sprites whose files could not be read, and faces asked for their missing-glyph box.
    const std::set<std::string>& missing() const { return missing_; }
    void NoteMissing(std::string what) { missing_.insert(std::move(what)); }

private:
    TextureAtlas& atlas_;
    std::map<std::string, std::optional<AtlasRegion>> sprites_;
    std::map<std::tuple<const FontFace*, uint32_t, int>, std::optional<AtlasRegion>> glyphs_;
    std::set<std::string> missing_;
};

}  // namespace engine::render
