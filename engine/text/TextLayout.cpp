/*
 * Turns UTF-8 text into coloured runs, and runs into glyphs placed in a rectangle. ParseRichText
 * keeps a stack of colours while it scans for tags; its runs go to LayOutText, which feeds them
 * character by character to a LineBreaker. The breaker measures each character and collects lines
 * until Finish hands them over. Height, cut-off and alignment come after that, since they need the
 * line count and widths. Y grows upward, so baselines step down from the top.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "engine/serialize/Utf8.h"

namespace engine {

namespace {

std::u32string DecodeUtf8(std::string_view text) {
    // The loop below reads continuation bytes without bounds checks, so it needs well-formed
    // input; malformed text is converted first.
    const std::string valid = IsValidUtf8(text)
                                  ? std::string(text)
                                  : Utf8FromBytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::u32string out;
    out.reserve(valid.size());
    for (size_t i = 0; i < valid.size();) {
        const auto lead = static_cast<unsigned char>(valid[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift masks off the length bits of the lead byte: E4 B8 AD has length 3 and mask
        // 0x0F, and builds 0x4, 0x138, then 0x4E2D.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" as a colour.
std::optional<glm::vec4> ParseHexColour(std::u32string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        const int high = HexDigit(text[1 + k * 2]);
        const int low = HexDigit(text[2 + k * 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[k] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

constexpr std::u32string_view kOpen = U"<color=";
constexpr std::u32string_view kClose = U"</color>";

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks stay at the end of the line they close; opening ones at the start of the next.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kClosing = U"。，、．！？；：）」』】〕〉》…’”";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《‘“";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

struct Item {
    char32_t character;
    ResolvedGlyph glyph;
    float advance;  // canvas units
    float kern;     // before this item, canvas units
    float scale;    // canvas units per font unit of its face
    glm::vec4 color;
};

using Line = std::vector<Item>;

// Trailing spaces don't count, so a space hanging past the edge neither shifts aligned text nor
// makes a line too wide.
float LineWidth(const Line& line) {
    size_t end = line.size();
    while (end > 0 && IsSpace(line[end - 1].character))
        --end;
    float width = 0.0f;
    for (size_t i = 0; i < end; ++i)
        width += line[i].kern + line[i].advance;
    return width;
}

// Breaks the text into lines at newlines and, with a width, before the word that would cross it.
class LineBreaker {
public:
    LineBreaker(const FontFace& face, const FontLibrary& fonts, float fontSize, std::optional<float> maxWidth)
        : face_(face), fonts_(fonts), fontSize_(fontSize), maxWidth_(maxWidth) {}

    void Add(char32_t c, const glm::vec4& color) {
        if (c == '\n') {
            EndLine();
            return;
        }
        if (c == '\r')
            return;
        // Withdraws the break just before a closing mark. With 中文 then 。 the breaks are after
        // items 0 and 1; the last falls back to 0, so on overflow 文 moves down with the mark.
        if (NoLineStart(c) && !current_.empty() && lastBreak_ == current_.size() - 1)
            lastBreak_ = breakBefore_;  // the mark keeps the character before it company
        Item item = Make(c, color);
        // Spaces never start a wrap, so they may run past the width. The small tolerance keeps
        // rounding from pushing down a word that fits exactly.
        if (maxWidth_ && !current_.empty() && !IsSpace(c) && width_ + item.kern + item.advance > *maxWidth_ + 1e-3f)
            Wrap(item);
        if (IsCjk(c) && !NoLineStart(c) && !current_.empty() && !NoLineEnd(current_.back().character))
            SetBreak(current_.size() - 1);  // a break may go before it
        width_ += item.kern + item.advance;
        current_.push_back(item);
        if (IsSpace(c) || (IsCjk(c) && !NoLineEnd(c)))
            SetBreak(current_.size() - 1);  // or after it
    }

    // Ends the last line too, so empty text gives one empty line. The lines are moved out: call it
    // once, after the last Add.
    std::vector<Line> Finish() {
        EndLine();
        return std::move(lines_);
    }

private:
    Item Make(char32_t c, const glm::vec4& color) const {
        const ResolvedGlyph glyph = fonts_.Resolve(face_, c == '\t' ? U' ' : c);
        const float scale = glyph.face->Scale(fontSize_);
        const float advance = glyph.face->Glyph(glyph.glyphIndex).advance * scale * (c == '\t' ? 4.0f : 1.0f);
        return Item{c, glyph, advance, Kern(glyph), scale, color};
    }
    float Kern(const ResolvedGlyph& glyph) const {
        // Glyph indices of different faces can't form a pair, and a line's first item has no
        // neighbour.
        if (current_.empty() || current_.back().glyph.face != glyph.face)
            return 0.0f;
        return glyph.face->Kerning(current_.back().glyph.glyphIndex, glyph.glyphIndex) * glyph.face->Scale(fontSize_);
    }
    // Carries the items after the last break to a new line; with no break the whole line ends and
    // only the new item moves down. In "ab cd" the break is after item 2, so "cd" moves. Kerning
    // is redone because left neighbours have changed.
    void Wrap(Item& item) {
        Line rest;
        if (lastBreak_ != kNoBreak) {
            rest.assign(current_.begin() + static_cast<ptrdiff_t>(lastBreak_ + 1), current_.end());
            current_.resize(lastBreak_ + 1);
        }
        EndLine();
        for (Item& moved : rest) {
            moved.kern = Kern(moved.glyph);
            width_ += moved.kern + moved.advance;
            current_.push_back(moved);
        }
        item.kern = Kern(item.glyph);
    }
    // A spot between two CJK characters is offered twice, after the first and before the second.
    // Without the check the repeat would overwrite breakBefore_, and closing marks would lose
    // their fallback.
    void SetBreak(size_t after) {
        if (after != lastBreak_)
            breakBefore_ = lastBreak_;
        lastBreak_ = after;
    }
    // Breaks are indices into current_, so they must be dropped together with the line.
    void EndLine() {
        lines_.push_back(std::move(current_));
        current_.clear();
        width_ = 0.0f;
        lastBreak_ = breakBefore_ = kNoBreak;
    }

    const FontFace& face_;
    const FontLibrary& fonts_;
    float fontSize_;
    std::optional<float> maxWidth_;
    std::vector<Line> lines_;
    Line current_;
    float width_ = 0.0f;
    static constexpr size_t kNoBreak = ~size_t{0};
    size_t lastBreak_ = kNoBreak;    // the last item a line may end after
    size_t breakBefore_ = kNoBreak;  // the one before it
};

// The anchor's value is read as row * 3 + column: 5 is row 1, column 2, so centred vertically and
// flush right.
float AlignedX(TextAnchor anchor, float rectX, float rectWidth, float lineWidth) {
    switch (static_cast<int>(anchor) % 3) {
        case 1:
            return rectX + (rectWidth - lineWidth) * 0.5f;
        case 2:
            return rectX + rectWidth - lineWidth;
        default:
            return rectX;
    }
}

// Returns the y of the block's top edge. For y 0, height 100 and a block of 40, the rows give 100,
// 70 and 40.
float AlignedTop(TextAnchor anchor, const glm::vec4& rect, float blockHeight) {
    const float top = rect.y + rect.w;
    switch (static_cast<int>(anchor) / 3) {
        case 1:
            return top - (rect.w - blockHeight) * 0.5f;
        case 2:
            return rect.y + blockHeight;
        default:
            return top;
    }
}

}  // namespace

std::vector<StyledRun> ParseRichText(std::string_view text, bool rich, const glm::vec4& base) {
    const std::u32string chars = DecodeUtf8(text);
    std::vector<StyledRun> runs;
    std::vector<glm::vec4> stack{base};
    // Neighbouring characters of equal colour share a run; empty text gives no runs.
    auto append = [&](char32_t c) {
        if (runs.empty() || runs.back().color != stack.back())
            runs.push_back(StyledRun{{}, stack.back()});
        runs.back().text.push_back(c);
    };
    const std::u32string_view all(chars);
    for (size_t i = 0; i < chars.size();) {
        if (rich && all.substr(i).starts_with(kOpen)) {
            const size_t end = all.find(U'>', i);
            if (end != std::u32string_view::npos) {
                // kOpen has no '>', so end is at least i + 7 and the length can't underflow. A
                // failed parse falls through, and the '<' is appended as plain text.
                if (auto colour = ParseHexColour(all.substr(i + kOpen.size(), end - i - kOpen.size()))) {
                    stack.push_back(*colour);
                    i = end + 1;
                    continue;
                }
            }
        }
        // The base colour is never popped: a closing tag with no open one is kept as text.
        if (rich && stack.size() > 1 && all.substr(i).starts_with(kClose)) {
            stack.pop_back();
            i += kClose.size();
            continue;
        }
        append(chars[i++]);
    }
    return runs;
}

TextLayoutResult LayOutText(const std::vector<StyledRun>& runs, const FontFace& face, const FontLibrary& fonts,
                            const TextLayoutSettings& settings, const glm::vec4& rect) {
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    LineBreaker breaker(face, fonts, settings.fontSize, wrap ? std::optional<float>(std::max(rect.z, 0.0f)) : std::nullopt);
    for (const StyledRun& run : runs)
        for (char32_t c : run.text)
            breaker.Add(c, run.color);
    const std::vector<Line> lines = breaker.Finish();

    const float scale = face.Scale(settings.fontSize);
    const FontMetrics& m = face.metrics();
    const float ascent = static_cast<float>(m.ascender) * scale;
    const float descent = static_cast<float>(-m.descender) * scale;
    const float lineStep = static_cast<float>(m.lineHeight()) * scale * settings.lineSpacing;
    auto heightOf = [&](size_t count) { return count == 0 ? 0.0f : ascent + descent + lineStep * float(count - 1); };

    TextLayoutResult result;
    result.size.y = heightOf(lines.size());
    size_t shown = lines.size();
    // With ascent 30, descent 10 and a step of 48, three lines take 136. In a height of 100,
    // truncation keeps two (88), but size.y stays 136. At least one line is kept.
    if (result.size.y > rect.w + 1e-3f) {
        result.fits = false;
        if (settings.verticalOverflow == VerticalWrapMode::Truncate)
            while (shown > 1 && heightOf(shown) > rect.w + 1e-3f)
                --shown;
    }
    // Aligns the lines that are shown, not the full block, so truncated text still sits at its
    // anchor.
    float baseline = AlignedTop(settings.alignment, rect, heightOf(shown)) - ascent;
    for (size_t l = 0; l < lines.size(); ++l, baseline -= lineStep) {
        const float width = LineWidth(lines[l]);
        result.size.x = std::max(result.size.x, width);
        if (!wrap && width > rect.z + 1e-3f)
            result.fits = false;
        // Skips rather than stops: cut-off lines still count towards size.x and the width check.
        if (l >= shown)
            continue;
        TextLine line{result.glyphs.size(), lines[l].size(), width, baseline};
        float pen = AlignedX(settings.alignment, rect.x, rect.z, width);
        for (const Item& item : lines[l]) {
            pen += item.kern;
            PlacedGlyph placed{item.glyph, item.character, glm::vec2(pen, baseline), glm::vec4(0.0f), item.color};
            if (!IsSpace(item.character)) {
                // Bounds are in font units of the glyph's own face, which may differ from the main
                // face, so the item's scale applies.
                const glm::vec4 b = item.glyph.face->Glyph(item.glyph.glyphIndex).bounds * item.scale;
                placed.box = glm::vec4(pen + b.x, baseline + b.y, pen + b.z, baseline + b.w);
            }
            result.glyphs.push_back(placed);
            pen += item.advance;
        }
        result.lines.push_back(line);
    }
    return result;
}

}  // namespace engine
