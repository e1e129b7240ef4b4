#pragma once
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FontFace;

// Text in the object's rectangle, laid out with the font's real metrics: font family and size,
// alignment, wrapping at the rectangle's width, line spacing, colour, rich-text colour tags
// (<color=#RRGGBB>..</color>, or #RRGGBBAA) and best fit (the largest size between the minimum and
// maximum that fits the rectangle). Each glyph is one quad naming its face, glyph and pixel size;
// the tag colours are already in the vertex colours (multiplied by the label's colour).
class Label final : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // Family name of the face ("DejaVu Sans"); characters it lacks come from the CJK fallback.
    const std::string& font() const { return font_; }
    void SetFont(std::string family);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return layoutSettings_.alignment; }
    void SetAlignment(TextAnchor alignment);
    // Wrap: lines break at the rectangle's width; Overflow: lines break only at newlines.
    HorizontalWrapMode horizontalOverflow() const { return layoutSettings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    // Truncate: lines that do not fit the rectangle's height are left out; Overflow: all are shown.
    VerticalWrapMode verticalOverflow() const { return layoutSettings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return layoutSettings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool bestFit);
    int bestFitMinSize() const { return bestFitMin_; }
    int bestFitMaxSize() const { return bestFitMax_; }
    void SetBestFitRange(int minSize, int maxSize);

    // The text without its tags.
    const std::string& plainText() const;
    // The laid-out text at the current rectangle (sizes in canvas units).
    const TextLayoutResult& layout();
    // The size the text needs without wrapping (width) and when wrapped at the rectangle (height).
    float preferredWidth();
    float preferredHeight();
    // The font size used: fontSize, or the fitted size with best fit.
    int usedFontSize();

protected:
    void PopulateMesh(std::vector<UiQuad>& quads) override;
    // Glyphs are rasterised at the screen's pixel size: a new screen size needs new quads.
    bool MeshOutdated() const override;

private:
    float ScreenScale() const;
    void Changed();
    TextLayoutSettings SettingsAt(int size) const;

    std::string text_;
    std::string font_{"DejaVu Sans"};
    int fontSize_ = 32;
    TextLayoutSettings layoutSettings_;
    bool richText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;

    bool layoutValid_ = false;
    glm::vec2 layoutSize_{-1.0f};
    TextLayoutResult layout_;
    // The parsed text, kept until the text or the rich-text switch changes.
    mutable std::vector<StyledRun> runs_;
    mutable std::string plain_;
    mutable bool runsValid_ = false;
    int usedSize_ = 0;
    float builtScale_ = 0.0f;
};

}  // namespace engine
