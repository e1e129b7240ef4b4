/*
 * Turns each non-empty label into textured quads in a UiBatch. CollectOne projects the label's
 * position, derives a whole pixel size from its projected line height, then lays the text out in
 * two passes. The first pass records pen positions and line widths; the second needs the finished
 * widths to apply the anchor, and fetches each glyph from the cache as it emits quads. Screen
 * coordinates have y pointing up.
 */
#include "engine/render/TextMeshCollector.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteGlyphCache.h"
#include "engine/render/UiBatch.h"
#include "engine/text/FontLibrary.h"
#include "engine/world/Camera.h"
#include "engine/world/TextMesh.h"

namespace engine::render {

namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length, and the mask below keeps its payload
        // bits. For C3 A9 the length is 2, C3 & 1F gives 3, and (3 << 6) | 29 gives E9. A sequence
        // cut off by the end of the text stops there without reading past it.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

struct Placed {
    ResolvedGlyph glyph;
    float penX;
    int line;
};

// Horizontal and vertical position of the anchor in the text's box: 0 left/top, 0.5, 1 right/bottom.
glm::vec2 AnchorFraction(TextAnchor anchor) {
    // Relies on the enum running row by row, three to a row, from the upper left: value 5 is
    // column 2, row 1, giving (1, 0.5).
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void TextMeshCollector::Collect(const std::vector<TextMesh*>& texts, const Camera& camera, glm::vec2 screen,
                                UiBatch& batch) {
    for (const TextMesh* text : texts)
        if (!text->text.empty())
            CollectOne(*text, camera, screen, batch);
}

void TextMeshCollector::CollectOne(const TextMesh& text, const Camera& camera, glm::vec2 screen, UiBatch& batch) {
    const FontFace* face = fonts_.Face(FontLibrary::kDefaultFamily);
    const Transform& t = text.transform();
    const glm::vec3 origin = camera.WorldToScreenPoint(t.position(), screen);
    if (!face || origin.z <= camera.nearClipPlane)
        return;
    const float worldHeight = text.lineHeight() * t.lossyScale().y;
    // A second point one line height away along the camera's up axis, not the object's, so the
    // label's rotation does not shrink it. The distance between the two projections is the font
    // size in pixels.
    const glm::vec3 top = camera.WorldToScreenPoint(t.position() + camera.transform().up() * worldHeight, screen);
    const int pixelSize = static_cast<int>(std::lround(glm::length(glm::vec2(top - origin))));
    if (pixelSize <= 0)
        return;
    const float scale = face->Scale(static_cast<float>(pixelSize));
    const float lineHeight = static_cast<float>(face->metrics().lineHeight()) * scale;

    std::vector<Placed> placed;
    // One entry per line; the last doubles as the pen of the line being laid out.
    std::vector<float> widths{0.0f};
    std::optional<ResolvedGlyph> previous;
    for (char32_t c : Decode(text.text)) {
        if (c == U'\n') {
            widths.push_back(0.0f);
            previous.reset();
            continue;
        }
        const ResolvedGlyph glyph = fonts_.Resolve(*face, c);
        float& pen = widths.back();
        // Kerning applies only within one face, since glyph indices of different faces are
        // unrelated. Each glyph is scaled by its own face, which may be the fallback.
        if (previous && previous->face == glyph.face)
            pen += glyph.face->Kerning(previous->glyphIndex, glyph.glyphIndex) * glyph.face->Scale(static_cast<float>(pixelSize));
        placed.push_back({glyph, pen, static_cast<int>(widths.size()) - 1});
        pen += glyph.face->Glyph(glyph.glyphIndex).advance * glyph.face->Scale(static_cast<float>(pixelSize));
        previous = glyph;
    }
    float width = 0.0f;
    for (float w : widths)
        width = std::max(width, w);
    const glm::vec2 anchor = AnchorFraction(text.anchor);
    // With y up, a larger anchor fraction raises the box: two lines of 20 pixels anchored at 0.5
    // on y = 100 span 120 down to 80.
    const float boxTop = std::round(origin.y + anchor.y * lineHeight * static_cast<float>(widths.size()));
    const float left = std::round(origin.x - anchor.x * width);
    const float ascender = static_cast<float>(face->metrics().ascender) * scale;
    const glm::vec4 color(glm::vec3(text.color) * text.color.a, text.color.a);
    for (const Placed& p : placed) {
        const CachedGlyph& glyph = cache_.Glyph(*p.glyph.face, p.glyph.glyphIndex, pixelSize);
        // Glyphs without pixels, such as spaces, have already moved the pen in the first pass.
        if (!glyph.region)
            continue;
        // Baseline and pen are rounded to whole pixels so that glyph texels land on screen pixels
        // and linear filtering does not blur them.
        const float baseline = std::round(boxTop - ascender - lineHeight * static_cast<float>(p.line));
        const glm::vec2 upperLeft(std::round(left + p.penX) + static_cast<float>(glyph.bearing.x),
                                  baseline + static_cast<float>(glyph.bearing.y));
        const glm::vec2 lowerRight = upperLeft + glm::vec2(glyph.size.x, -glyph.size.y);
        const AtlasRegion& r = *glyph.region;
        // Corners run lower-left, upper-left, upper-right, lower-right, the order UiPass's index
        // pattern expects.
        const std::array<UiDrawVertex, 4> corners = {
            UiDrawVertex{{upperLeft.x, lowerRight.y}, r.Map({0, 0}), color, 0.0f},
            UiDrawVertex{upperLeft, r.Map({0, 1}), color, 0.0f},
            UiDrawVertex{{lowerRight.x, upperLeft.y}, r.Map({1, 1}), color, 0.0f},
            UiDrawVertex{lowerRight, r.Map({1, 0}), color, 0.0f},
        };
        batch.AddQuad(corners, r.page, std::nullopt);
    }
}

}  // namespace engine::render
