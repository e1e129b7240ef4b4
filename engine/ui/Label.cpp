/*
 * Turns a string into glyph quads in cached stages: plainText() parses the text into styled runs,
 * layout() places their glyphs in the rectangle, and PopulateMesh() makes a quad for each glyph
 * that has an area. Setters mark the stages they affect as stale and request a new mesh; the work
 * is done when a result is next asked for. Each stage brings the one before it up to date first.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/serialize/Utf8.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

const FontFace* FaceFor(const std::string& family) {
    return FontLibrary::System().Face(family);
}

}  // namespace

void Label::Changed() {
    layoutValid_ = false;
    SetVerticesDirty();
}

void Label::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    runsValid_ = false;
    Changed();
}

void Label::SetFont(std::string family) {
    font_ = std::move(family);
    Changed();
}

void Label::SetFontSize(int size) {
    fontSize_ = std::max(size, 0);
    Changed();
}

void Label::SetAlignment(TextAnchor alignment) {
    layoutSettings_.alignment = alignment;
    Changed();
}

void Label::SetHorizontalOverflow(HorizontalWrapMode mode) {
    layoutSettings_.horizontalOverflow = mode;
    Changed();
}

void Label::SetVerticalOverflow(VerticalWrapMode mode) {
    layoutSettings_.verticalOverflow = mode;
    Changed();
}

void Label::SetLineSpacing(float spacing) {
    layoutSettings_.lineSpacing = spacing;
    Changed();
}

void Label::SetRichText(bool rich) {
    richText_ = rich;
    runsValid_ = false;
    Changed();
}

void Label::SetBestFit(bool bestFit) {
    bestFit_ = bestFit;
    Changed();
}

void Label::SetBestFitRange(int minSize, int maxSize) {
    bestFitMin_ = std::max(minSize, 0);
    bestFitMax_ = std::max(maxSize, bestFitMin_);
    Changed();
}

const std::string& Label::plainText() const {
    if (!runsValid_) {
        // White is the base colour here because PopulateMesh() multiplies the label's own colour
        // in, so that colour never enters the cached runs.
        runs_ = ParseRichText(text_, richText_, glm::vec4(1.0f));
        plain_.clear();
        for (const StyledRun& run : runs_)
            for (char32_t c : run.text)
                AppendUtf8(plain_, c);
        runsValid_ = true;
    }
    return plain_;
}

TextLayoutSettings Label::SettingsAt(int size) const {
    TextLayoutSettings settings = layoutSettings_;
    settings.fontSize = static_cast<float>(size);
    return settings;
}

const TextLayoutResult& Label::layout() {
    const glm::vec4 rect = localRect();
    // A resize does not pass through Changed(), so the size of the last layout is compared too.
    if (layoutValid_ && glm::vec2(rect.z, rect.w) == layoutSize_)
        return layout_;
    // Called for its side effect: it brings runs_ up to date.
    plainText();
    layout_ = {};
    layoutSize_ = glm::vec2(rect.z, rect.w);
    layoutValid_ = true;
    const FontFace* face = FaceFor(font_);
    if (!face)
        return layout_;
    if (!bestFit_) {
        layout_ = LayOutText(runs_, *face, FontLibrary::System(), SettingsAt(fontSize_), rect);
        usedSize_ = fontSize_;
        return layout_;
    }
    // The largest size that fits, found by halving the range; the minimum when none does.
    int lo = bestFitMin_, hi = bestFitMax_;
    // Relies on every size below a fitting one fitting too. The range 10 to 40 tries 25 first,
    // then 33 or 17.
    while (lo < hi) {
        // Rounds up so that the range shrinks each time: with 10 and 11 left it tries 11, whereas
        // 10 would fit and leave lo where it was.
        const int mid = (lo + hi + 1) / 2;
        if (LayOutText(runs_, *face, FontLibrary::System(), SettingsAt(mid), rect).fits)
            lo = mid;
        else
            hi = mid - 1;
    }
    usedSize_ = lo;
    layout_ = LayOutText(runs_, *face, FontLibrary::System(), SettingsAt(lo), rect);
    return layout_;
}

int Label::usedFontSize() {
    layout();
    return usedSize_;
}

// Measures at fontSize_ even with best fit on, and on a copy of the settings, so the cached layout
// stays as it is.
float Label::preferredWidth() {
    const FontFace* face = FaceFor(font_);
    if (!face)
        return 0.0f;
    plainText();
    TextLayoutSettings settings = SettingsAt(fontSize_);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    return LayOutText(runs_, *face, FontLibrary::System(), settings, glm::vec4(0.0f)).size.x;
}

float Label::preferredHeight() {
    const FontFace* face = FaceFor(font_);
    if (!face)
        return 0.0f;
    plainText();
    TextLayoutSettings settings = SettingsAt(fontSize_);
    // Lines beyond the present rectangle must count towards the height.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    return LayOutText(runs_, *face, FontLibrary::System(), settings, localRect()).size.y;
}

float Label::ScreenScale() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

bool Label::MeshOutdated() const {
    return ScreenScale() != builtScale_;
}

void Label::PopulateMesh(std::vector<UiQuad>& quads) {
    // Must come before usedSize_ is read, since layout() sets it.
    const TextLayoutResult& placed = layout();
    const float screenScale = ScreenScale();
    builtScale_ = screenScale;
    // Size 32 at a scale of 1.5 gives 48 pixels; tiny text is held at one pixel.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(usedSize_) * screenScale)));
    quads.reserve(placed.glyphs.size());
    for (const PlacedGlyph& g : placed.glyphs) {
        if (g.box.z <= g.box.x || g.box.w <= g.box.y)
            continue;
        // The box of the bitmap the renderer gets at this pixel size: the outline box rounded
        // outwards to whole pixels, around the pen.
        const float toPixels = screenScale;
        const glm::vec2 pen = g.pen;
        // With a scale of 2 and the pen at 10, a box from 10.3 to 15.1 becomes 10 to 15.5, that is
        // 0 to 11 pixels from the pen.
        const glm::vec2 lo = glm::floor((glm::vec2(g.box.x, g.box.y) - pen) * toPixels) / toPixels + pen;
        const glm::vec2 hi = glm::ceil((glm::vec2(g.box.z, g.box.w) - pen) * toPixels) / toPixels + pen;
        UiQuad q = MakeQuad(glm::vec4(lo, hi - lo), glm::vec4(0, 0, 1, 1));
        for (UiVertex& v : q.corners)
            v.color = g.color * color;
        q.texture = UiTextureKind::Glyph;
        q.glyph = UiGlyphSource{g.glyph.face, g.glyph.glyphIndex, pixelSize};
        quads.push_back(q);
    }
}

}  // namespace engine
