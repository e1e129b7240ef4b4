/*
 * Walks the elements of a canvas in order and appends a batch quad for each mesh quad that has
 * something to show. Collect first works out what the quads of an element share (grey mark, hole,
 * scissor), then TextureOf finds each quad's atlas region through the SpriteGlyphCache. A textured
 * quad without a region is dropped, while an untextured one takes the atlas's white coordinates.
 */
#include "engine/render/CanvasCollector.h"

#include <algorithm>
#include <array>

#include "engine/render/SpriteGlyphCache.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"

namespace engine::render {

namespace {

// The quad's place in the atlas (its 0..1 coordinates, v up, map into it); nothing when the quad
// has nothing to show (a glyph without pixels, a sprite that is missing).
struct QuadTexture {
    AtlasRegion region;
};

// An empty result means skip the quad; a default QuadTexture means draw it untextured. Collect
// tells the latter apart by the quad's kind, not by the region.
std::optional<QuadTexture> TextureOf(const UiQuad& quad, SpriteGlyphCache& cache) {
    switch (quad.texture) {
    case UiTextureKind::Sprite:
        if (quad.sprite)
            if (auto region = cache.Sprite(*quad.sprite))
                return QuadTexture{*region};
        return std::nullopt;
    case UiTextureKind::Glyph:
        if (quad.glyph.face)
            if (const auto& glyph = cache.Glyph(*quad.glyph.face, quad.glyph.glyphIndex, quad.glyph.pixelSize);
                glyph.region)
                return QuadTexture{*glyph.region};
        return std::nullopt;
    case UiTextureKind::None:
        break;
    }
    return QuadTexture{};
}

// The hole an image cuts out of itself, as the vertices carry it.
glm::vec4 HoleOf(const Image* image) {
    // The radius of -1 stands for no hole. A real hole's radius is clamped to 0 or more below, so
    // the two cannot be mixed up.
    const glm::vec4 none(0.0f, 0.0f, -1.0f, 0.0f);
    if (image == nullptr || image->material() != Image::kHoleMaterial)
        return none;
    const auto& params = image->materialParameters();
    auto param = [&](const char* name) {
        auto it = params.find(name);
        // A parameter the material does not set reads as zero.
        return it != params.end() ? it->second : glm::vec4(0.0f);
    };
    const glm::vec4 centre = param("_Center");
    return {centre.x, centre.y, std::max(0.0f, param("_Radius").x), param("_StartTime").x};
}

}  // namespace

void CanvasCollector::CollectAll(UiBatch& batch) {
    for (Canvas* canvas : Canvas::ActiveCanvases())
        Collect(*canvas, batch);
}

void CanvasCollector::Collect(Canvas& canvas, UiBatch& batch) {
    for (const CanvasElement& element : canvas.elements()) {
        Graphic* graphic = element.graphic;
        if (!graphic || !graphic->isActiveAndEnabled())
            continue;
        const auto* image = dynamic_cast<const Image*>(graphic);
        const float gray = image && image->gray() ? 1.0f : 0.0f;
        const glm::vec4 hole = HoleOf(image);
        std::optional<glm::ivec4> scissor;
        if (element.screenClip)
            scissor = ScissorPixels(*element.screenClip);
        for (const UiQuad& quad : graphic->GetMesh()) {
            auto texture = TextureOf(quad, cache_);
            if (!texture)
                continue;
            const bool plain = quad.texture == UiTextureKind::None;
            std::array<UiDrawVertex, 4> corners;
            for (size_t i = 0; i < 4; ++i) {
                const UiVertex& v = quad.corners[i];
                const glm::vec4 screen = element.toScreen * glm::vec4(v.position, 0.0f, 1.0f);
                // Premultiplied: a colour of (1, 0.5, 0) with alpha 0.5 goes out as (0.5, 0.25, 0,
                // 0.5).
                corners[i] = {glm::vec2(screen), plain ? TextureAtlas::WhiteUv() : texture->region.Map(v.uv),
                              glm::vec4(glm::vec3(v.color) * v.color.a, v.color.a), gray, hole};
            }
            // A plain quad names no page, as its region is only the default one.
            batch.AddQuad(corners, plain ? std::nullopt : std::optional(texture->region.page), scissor);
        }
    }
}

}  // namespace engine::render
