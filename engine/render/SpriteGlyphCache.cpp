/*
 * Looks sprites and glyphs up by key and puts them into the atlas on the first miss, so a repeated
 * request costs a map lookup. Failed sprites are stored too, as empty regions. Sprite() stamps
 * those that sit on their own atlas page with the current frame, and EndFrame() advances that
 * frame number and gives back pages whose stamp is too old.
 */
#include "engine/render/SpriteGlyphCache.h"

#include "engine/core/Log.h"
#include "engine/render/RgbaImage.h"
#include "engine/text/FontFace.h"
#include "engine/ui/SpriteAsset.h"

namespace engine::render {

std::optional<AtlasRegion> SpriteGlyphCache::Sprite(const SpriteAsset& sprite) {
    const std::string file = sprite.file().string();
    auto found = sprites_.find(file);
    if (found != sprites_.end()) {
        // A hit must renew the stamp, or EndFrame() would release a page that is still being
        // drawn.
        if (auto drawn = ownPagesDrawn_.find(file); drawn != ownPagesDrawn_.end())
            drawn->second = frame_;
        return found->second;
    }
    std::string error;
    std::optional<AtlasRegion> region;
    // AddImage() is stricter than this limit by the two border pixels: an image 2047 wide loads
    // but gets no region.
    if (auto image = LoadImageFile(sprite.file(), error, TextureAtlas::kPageSize)) {
        region = atlas_.AddImage(*image);
        if (!region)
            error = file + ": larger than an atlas page";
    }
    if (!region) {
        missing_.insert(sprite.path());
        Log::Error("sprite not drawn: " + error);
    } else if (atlas_.IsOwnPage(region->page)) {
        ownPagesDrawn_[file] = frame_;
    }
    return sprites_[file] = region;
}

void SpriteGlyphCache::EndFrame() {
    ++frame_;
    for (auto it = ownPagesDrawn_.begin(); it != ownPagesDrawn_.end();) {
        // A sprite stamped in frame 10 is kept while frame_ is at most 310 and released at 311.
        if (frame_ - it->second <= kOwnPageFrames) {
            ++it;
            continue;
        }
        auto sprite = sprites_.find(it->first);
        // The region is present here: a stamp is made only for a sprite that got one, and both
        // entries are erased together.
        atlas_.ReleasePage(sprite->second->page);
        sprites_.erase(sprite);
        it = ownPagesDrawn_.erase(it);
    }
}

const CachedGlyph& SpriteGlyphCache::Glyph(const FontFace& face, uint32_t glyphIndex, int pixelSize) {
    const auto key = std::make_tuple(&face, glyphIndex, pixelSize);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end())
        return found->second;
    // Glyph 0 is the face's missing-glyph box: drawn, as the player would see it, and noted.
    if (glyphIndex == 0)
        missing_.insert("a character " + face.familyName() + " lacks");
    const GlyphBitmap bitmap = face.RenderGlyph(glyphIndex, pixelSize);
    CachedGlyph glyph;
    glyph.size = {bitmap.width, bitmap.height};
    glyph.bearing = bitmap.bearing;
    if (bitmap.width > 0 && bitmap.height > 0)
        glyph.region = atlas_.AddCoverage(bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width);
    // References into a std::map survive later insertions, so the returned glyph stays valid while
    // others are added.
    return glyphs_[key] = glyph;
}

}  // namespace engine::render
