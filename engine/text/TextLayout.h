#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextAnchor.h"

namespace engine {


enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A stretch of text in one colour (colour tags already resolved).
struct StyledRun {
    std::u32string text;
    glm::vec4 color{1.0f};
};

// Splits text with rich-text colour tags into runs: <color=#RRGGBB> or <color=#RRGGBBAA> ...
// </color>, nested. A tag that is not well formed stays as text; an unclosed tag colours to the end.
// With `rich` false the whole text is one run in `base`. Invalid UTF-8 bytes become U+FFFD.
std::vector<StyledRun> ParseRichText(std::string_view text, bool rich, const glm::vec4& base);

struct TextLayoutSettings {
    float fontSize = 32.0f;  // em height in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;  // multiplies the face's line height
};

// One placed glyph: where its pen starts on the baseline and its box, in the layout's space.
struct PlacedGlyph {
    ResolvedGlyph glyph;
    char32_t character = 0;
    glm::vec2 pen{0.0f};
    glm::vec4 box{0.0f};  // x0, y0, x1, y1 of the outline box in canvas units (empty for spaces)
    glm::vec4 color{1.0f};
};

struct TextLine {
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    float width = 0.0f;
    float baseline = 0.0f;  // y of the baseline
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // lines that were cut off are left out
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};        // width of the widest line, height of all lines (cut-off ones included)
    bool fits = true;            // every line fits the rectangle (width when wrapping off, height)
};

// Lays runs out in a rectangle (x, y, w, h in canvas units): lines break at newlines and, when
// wrapping, before the word that would cross the width (a word longer than the width breaks where
// it must; CJK characters break anywhere); kerning between neighbours of the same face.
TextLayoutResult LayOutText(const std::vector<StyledRun>& runs, const FontFace& face, const FontLibrary& fonts,
                            const TextLayoutSettings& settings, const glm::vec4& rect);

}  // namespace engine
