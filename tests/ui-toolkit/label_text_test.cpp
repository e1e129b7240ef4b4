/*
 * Checks how text becomes laid-out lines and glyph quads, using the fonts installed on the
 * machine. The label tests put one label in a rectangle of known size, change its text, size or
 * wrapping, and read back the layout, preferred size or mesh. Where a test depends on how wide a
 * text is, it measures that text with the label first and derives the rectangle or the expected
 * position from it. The last part drives the colour tag parser directly, without a label.
 */
#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Label.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using engine::FontLibrary;
using engine::HorizontalWrapMode;
using engine::TextAnchor;
using engine::VerticalWrapMode;

// The text of each laid-out line.
std::vector<std::u32string> LineTexts(const engine::TextLayoutResult& layout) {
    std::vector<std::u32string> out;
    for (const auto& line : layout.lines) {
        std::u32string text;
        // Lines share one glyph array, so a line is the run of glyphCount entries that starts at
        // firstGlyph.
        for (size_t i = 0; i < line.glyphCount; ++i)
            text.push_back(layout.glyphs[line.firstGlyph + i].character);
        // Spaces at the end of a line are dropped, so the expected texts need not say on which
        // line the space at a break is kept.
        while (!text.empty() && text.back() == U' ')
            text.pop_back();
        out.push_back(text);
    }
    return out;
}

class LabelText : public UiTest {
protected:
    engine::Label& Make(const std::string& text, glm::vec2 size, int fontSize = 40) {
        engine::Label& label = Rect("Label", nullptr, {0, 0}, size).AddComponent<engine::Label>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        return label;
    }
    // Held as a reference to the library's own face, so tests can compare addresses to tell
    // whether a glyph came from it or from the fallback.
    const engine::FontFace& face = *FontLibrary::System().Face(FontLibrary::kDefaultFamily);
};

// The names are compared exactly, so both fonts must be installed where the tests run.
TEST_F(LabelText, TheSystemFontsAreFoundThroughFontconfig) {
    EXPECT_EQ(face.familyName(), "DejaVu Sans");
    ASSERT_NE(FontLibrary::System().fallback(), nullptr);
    EXPECT_EQ(FontLibrary::System().fallback()->familyName(), "WenQuanYi Micro Hei");
    EXPECT_GT(face.metrics().unitsPerEm, 0);
    // A Chinese character is not in DejaVu Sans: it comes from the fallback.
    const engine::ResolvedGlyph gold = FontLibrary::System().Resolve(face, U'金');
    EXPECT_EQ(gold.face, FontLibrary::System().fallback());
    // Index 0 is a font's missing-glyph shape, so a nonzero index shows that the fallback really
    // has the character.
    EXPECT_NE(gold.glyphIndex, 0u);
    EXPECT_EQ(FontLibrary::System().Resolve(face, U'G').face, &face);
}

TEST_F(LabelText, WidthsComeFromTheFontAndScaleWithTheSize) {
    engine::Label& label = Make("Gold 1.5K", {2000, 200}, 40);
    const float at40 = label.preferredWidth();
    label.SetFontSize(80);
    // Doubling the size must double the width almost exactly. Advances rounded to whole pixels at
    // either size would miss this tolerance.
    EXPECT_NEAR(label.preferredWidth(), 2 * at40, 1e-3f);
    // "iiii" is far narrower than "WWWW" in a proportional face.
    label.SetText("iiii");
    const float narrow = label.preferredWidth();
    label.SetText("WWWW");
    EXPECT_GT(label.preferredWidth(), 2.5f * narrow);
}

TEST_F(LabelText, KerningPullsPairsTogether) {
    engine::Label& label = Make("AV", {2000, 200}, 100);
    const float pair = label.preferredWidth();
    label.SetText("A");
    const float a = label.preferredWidth();
    label.SetText("V");
    // The pair must be narrower than the two letters measured apart by more than a whole unit at
    // size 100, so rounding alone cannot pass for kerning.
    EXPECT_LT(pair, a + label.preferredWidth() - 1.0f);
}

TEST_F(LabelText, WrapsBeforeTheWordThatCrossesTheWidth) {
    engine::Label& label = Make("one two", {10000, 400});
    // Measured in a very wide rectangle, where nothing wraps. The five extra units added below
    // leave room for "one two" but not for a further word.
    const float oneTwo = label.preferredWidth();
    label.SetText("one two one two six");
    label.rectTransform()->sizeDelta.x = oneTwo + 5;
    EXPECT_EQ(LineTexts(label.layout()), (std::vector<std::u32string>{U"one two", U"one two", U"six"}));
    for (const auto& line : label.layout().lines)
        EXPECT_LE(line.width, oneTwo + 5);
}

TEST_F(LabelText, AWordLongerThanTheWidthBreaksWhereItMustAndNewlinesAlwaysBreak) {
    engine::Label& label = Make("abcdefghij\nk", {60, 1000});
    const auto lines = LineTexts(label.layout());
    // At size 40 the ten letters cannot fit in 60 units, so they take at least two lines and "k"
    // takes one more. The loop below joins the pieces of the long word, whatever their number, and
    // leaves out the last line.
    ASSERT_GE(lines.size(), 3u);
    std::u32string joined;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        joined += lines[i];
    EXPECT_EQ(joined, U"abcdefghij");
    EXPECT_EQ(lines.back(), U"k");
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(LineTexts(label.layout()), (std::vector<std::u32string>{U"abcdefghij", U"k"}));
    // Without wrapping only the newline breaks, so the long word sticks out of the 60 units and
    // the layout reports that it does not fit.
    EXPECT_FALSE(label.layout().fits);
}

TEST_F(LabelText, ChineseTextWrapsBetweenAnyTwoCharacters) {
    engine::Label& label = Make("金币不足无法升级", {10000, 400});
    const float all = label.preferredWidth();
    // Half the width of eight equally wide characters holds four of them. The extra unit keeps
    // rounding from pushing the fourth one down.
    label.rectTransform()->sizeDelta.x = all * 0.5f + 1;
    const auto lines = LineTexts(label.layout());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0] + lines[1], U"金币不足无法升级");
    EXPECT_EQ(label.layout().glyphs[0].glyph.face, FontLibrary::System().fallback());
}

TEST_F(LabelText, AClosingMarkNeverStartsALineNorAnOpeningOneEndsIt) {
    engine::Label& label = Make("金币不足", {10000, 400});
    const float four = label.preferredWidth();
    label.SetText("金币不足。");
    // There is room for four characters, so a plain break would start the second line with the
    // full stop. The character before it moves down with it instead.
    label.rectTransform()->sizeDelta.x = four + 1;
    EXPECT_EQ(LineTexts(label.layout()), (std::vector<std::u32string>{U"金币不", U"足。"}));
    label.SetText("金币不「足」");
    // Here the opening bracket would be the fourth character and would still fit, but it may not
    // end a line, so it moves down to the text it opens.
    EXPECT_EQ(LineTexts(label.layout()), (std::vector<std::u32string>{U"金币不", U"「足」"}));
}

TEST_F(LabelText, LinesThatDoNotFitTheHeightAreLeftOutUnlessItOverflows) {
    engine::Label& label = Make("a\nb\nc", {500, 60}, 40);
    // A height of 60 holds one line at size 40 but not two, so the second and third are dropped
    // and fits turns false.
    EXPECT_EQ(label.layout().lines.size(), 1u);
    EXPECT_FALSE(label.layout().fits);
    label.SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(label.layout().lines.size(), 3u);
    label.SetLineSpacing(2.0f);
    const auto& lines = label.layout().lines;
    // Baselines are in y-up coordinates, so the first line has the larger value and the step is
    // positive.
    const float step = lines[0].baseline - lines[1].baseline;
    EXPECT_NEAR(step, 2.0f * face.metrics().lineHeight() * face.Scale(40), 1e-3f);
}

TEST_F(LabelText, AlignmentPlacesTheBlockInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float left;      // of the line, from the rectangle's left edge, in free-space fractions
        float topGap;    // free space above the block, in fractions
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::UpperRight, 1, 0},
                 {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1}};
    engine::Label& label = Make("Hi", {400, 300});
    const float width = label.preferredWidth();
    const float height = label.preferredHeight();
    for (const Case& c : cases) {
        label.SetAlignment(c.anchor);
        const auto& layout = label.layout();
        EXPECT_NEAR(layout.glyphs[0].pen.x, -200 + (400 - width) * c.left, 1e-3f);
        const float ascent = face.metrics().ascender * face.Scale(40);
        // The baseline lies one ascent below the top of the block, hence the last term.
        EXPECT_NEAR(layout.lines[0].baseline, 150 - (300 - height) * c.topGap - ascent, 1e-3f);
    }
}

TEST_F(LabelText, BestFitTakesTheLargestSizeThatFits) {
    engine::Label& label = Make("Upgrade the station", {300, 60});
    label.SetBestFit(true);
    label.SetBestFitRange(10, 60);
    // With wrapping off the text stays on one line, so the fitted size is limited by the width
    // instead of by where words break.
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const int fitted = label.usedFontSize();
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 10);
    EXPECT_TRUE(label.layout().fits);
    // One size larger, with best fit switched off, must no longer fit. This proves that the size
    // found was the largest and not just one that fits.
    label.SetFontSize(fitted + 1);
    label.SetBestFit(false);
    EXPECT_FALSE(label.layout().fits);
    label.SetBestFit(true);
    label.rectTransform()->sizeDelta = {3000, 600};
    // In a huge rectangle the size stops at the top of the range. The font size set above plays no
    // part while best fit is on.
    EXPECT_EQ(label.usedFontSize(), 60);
}

TEST_F(LabelText, GlyphQuadsCarryTheirFaceTheScreenPixelSizeAndTheTagColours) {
    SetScreen({540, 960});
    engine::Label& label = Make("<color=#FF0000>A</color> 金", {1000, 200}, 40);
    label.color = {1, 1, 1, 0.5f};
    const auto& mesh = label.GetMesh();
    ASSERT_EQ(mesh.size(), 2u);  // the space draws nothing
    EXPECT_EQ(mesh[0].texture, engine::UiTextureKind::Glyph);
    EXPECT_EQ(mesh[0].glyph.face, &face);
    EXPECT_EQ(mesh[0].glyph.pixelSize, 20);  // 40 canvas units on a half-size screen
    EXPECT_EQ(mesh[0].corners[0].uv, glm::vec2(0, 0));  // v up, as for sprites
    EXPECT_EQ(mesh[0].corners[1].uv, glm::vec2(0, 1));
    // The tag gives the red, while the label's alpha of 0.5 still applies to the tagged letter.
    EXPECT_EQ(mesh[0].corners[0].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(mesh[1].glyph.face, FontLibrary::System().fallback());
    EXPECT_EQ(mesh[1].corners[0].color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(label.plainText(), "A 金");
    SetScreen({2160, 3840});
    // The mesh is fetched again because the pixel size follows the screen: 40 units at a scale of
    // 2 give 80, with no change to the label itself.
    EXPECT_EQ(label.GetMesh()[0].glyph.pixelSize, 80);
}

TEST_F(LabelText, RenderedBitmapsMatchTheirQuads) {
    // On a screen of the reference size one canvas unit is one pixel, so quad sizes can be
    // compared with bitmap sizes directly.
    SetScreen({1080, 1920});
    engine::Label& label = Make("Ag", {1000, 200}, 48);
    for (const engine::UiQuad& q : label.GetMesh()) {
        const engine::GlyphBitmap bitmap = q.glyph.face->RenderGlyph(q.glyph.glyphIndex, q.glyph.pixelSize);
        const float w = q.corners[2].position.x - q.corners[0].position.x;
        const float h = q.corners[2].position.y - q.corners[0].position.y;
        EXPECT_NEAR(w, bitmap.width, 1.0f);
        EXPECT_NEAR(h, bitmap.height, 1.0f);
        EXPECT_EQ(bitmap.coverage.size(), size_t(bitmap.width * bitmap.height));
        // A blank or very faint bitmap would still have the right size, so at least one pixel must
        // be nearly solid.
        EXPECT_GT(*std::max_element(bitmap.coverage.begin(), bitmap.coverage.end()), 200);
    }
}

// One input text and the runs expected from it, in order, each with its text and colour.
struct TagCase {
    const char* text;
    std::vector<std::pair<std::u32string, glm::vec4>> runs;
};

class RichText : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichText, SplitsTextIntoColouredRuns) {
    const auto runs = engine::ParseRichText(GetParam().text, true, glm::vec4(1));
    // Stops here on a wrong count, because the loop indexes both lists with the same number.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().runs[i].first) << i;
        EXPECT_EQ(runs[i].color, GetParam().runs[i].second) << i;
    }
}

const glm::vec4 kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};
// Closing an inner tag returns to the outer colour, and an unclosed tag lasts to the end. Eight
// digits carry alpha: 80 in hex is 128, so 128 / 255. A colour name, a stray closing tag and a tag
// cut short stay in the text as written. A byte that is not valid UTF-8 becomes the replacement
// character.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichText,
    ::testing::Values(TagCase{"<color=#FF0000>red</color> plain", {{U"red", kRed}, {U" plain", kWhite}}},
                      TagCase{"<color=#00ff00>a<color=#FF0000>b</color>c</color>", {{U"a", kGreen}, {U"b", kRed}, {U"c", kGreen}}},
                      TagCase{"<color=#FF000080>half</color>", {{U"half", {1, 0, 0, 128 / 255.0f}}}},
                      TagCase{"<color=#FF0000>open to the end", {{U"open to the end", kRed}}},
                      TagCase{"<color=red>x</color>", {{U"<color=red>x</color>", kWhite}}},
                      TagCase{"stray</color>", {{U"stray</color>", kWhite}}},
                      TagCase{"<color=#FF0000", {{U"<color=#FF0000", kWhite}}},
                      TagCase{"bad \xff byte", {{U"bad \uFFFD byte", kWhite}}}));

TEST(RichTextOff, KeepsTagsAsText) {
    const auto runs = engine::ParseRichText("<color=#FF0000>x</color>", false, glm::vec4(1));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, U"<color=#FF0000>x</color>");
}

}  // namespace
}  // namespace uitest
