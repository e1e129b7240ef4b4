#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SpriteGlyphCache.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/SpriteAsset.h"
#include "support/TestPaths.h"

namespace {

using engine::render::AtlasRegion;
using engine::render::RgbaImage;
using engine::render::UiBatch;
using engine::render::UiDrawVertex;

// A quad from (x0, y0) to (x1, y1) in pixels from the lower-left, textured by `region` (0..1 across
// it), in a colour whose alpha is premultiplied here.
std::array<UiDrawVertex, 4> Quad(glm::vec4 r, const AtlasRegion& region, glm::vec4 color, float gray = 0.0f) {
    // The blending expects colour already multiplied by alpha: green at 0.5 becomes (0, 0.5, 0,
    // 0.5).
    const glm::vec4 c(glm::vec3(color) * color.a, color.a);
    // The corners go round from lower-left to upper-left, upper-right and lower-right, with z and
    // w as the right and top edges, not a size.
    return {UiDrawVertex{{r.x, r.y}, region.Map({0, 0}), c, gray}, UiDrawVertex{{r.x, r.w}, region.Map({0, 1}), c, gray},
            UiDrawVertex{{r.z, r.w}, region.Map({1, 1}), c, gray}, UiDrawVertex{{r.z, r.y}, region.Map({1, 0}), c, gray}};
}

// The colour at a point given from the lower-left (as the quads are), from a frame read from the top.
glm::ivec4 Pixel(const RgbaImage& frame, int x, int y) {
    const uint8_t* p = frame.at(x, frame.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared, although the expected colours name one; a test that cares about it must
// check it separately.
void ExpectNear(glm::ivec4 actual, glm::ivec4 expected, const char* where) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 3) << where << " channel " << c;
}

// 2x2: red top-left, green top-right, blue bottom-left, white bottom-right.
RgbaImage Corners() {
    return {2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
}

class UiPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = rendertest::OffscreenPlatform();
        ASSERT_TRUE(platform_);  // a failure in the set-up keeps the test's body from running
    }
    engine::render::GlRenderer& renderer() { return platform_->renderer(); }
    AtlasRegion White() {
        AtlasRegion white;
        white.page = 0;
        white.uvMin = white.uvMax = engine::render::TextureAtlas::WhiteUv();
        return white;
    }

    std::shared_ptr<engine::desktop::SdlPlatform> platform_;
};

TEST_F(UiPassTest, PlainQuadsBlendInOrderAndClipToTheirScissor) {
    UiBatch batch;
    batch.AddQuad(Quad({0, 0, 270, 960}, White(), {1, 0, 0, 1}), std::nullopt, std::nullopt);
    // Half-transparent green across the middle, clipped to the lower half of the screen.
    batch.AddQuad(Quad({100, 100, 440, 860}, White(), {0, 1, 0, 0.5f}), std::nullopt, glm::ivec4(0, 0, 540, 480));
    renderer().DrawUiBatch(batch, {0, 0, 1, 1});
    const RgbaImage frame = renderer().ReadFrame();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    ExpectNear(Pixel(frame, 50, 700), {255, 0, 0, 255}, "red, outside the green");
    ExpectNear(Pixel(frame, 500, 700), {0, 0, 255, 255}, "background");
    // Both quads cover this point, and half of each remains: 0.5 * 255 is about 128 in red and in
    // green. Drawn in the other order, the red would hide the green.
    ExpectNear(Pixel(frame, 200, 300), {128, 128, 0, 255}, "green over red");
    ExpectNear(Pixel(frame, 400, 300), {0, 128, 128, 255}, "green over blue");
    // The point is inside the green quad, which reaches up to 860, but above the clip's edge at
    // 480.
    ExpectNear(Pixel(frame, 400, 700), {0, 0, 255, 255}, "green clipped away");
    // The change of clip between the two quads forces a second draw.
    EXPECT_EQ(renderer().lastFrame().uiDrawCalls, 2);
    EXPECT_EQ(renderer().lastFrame().glErrors, 0);
}

TEST_F(UiPassTest, ImagesKeepTheirOrientationAndGreyDesaturates) {
    auto region = renderer().atlas().AddImage(Corners());
    ASSERT_TRUE(region);
    UiBatch batch;
    batch.AddQuad(Quad({0, 0, 200, 200}, *region, {1, 1, 1, 1}), region->page, std::nullopt);
    batch.AddQuad(Quad({300, 0, 500, 200}, *region, {1, 1, 1, 1}, 1.0f), region->page, std::nullopt);
    renderer().DrawUiBatch(batch, {0, 0, 0, 1});
    const RgbaImage frame = renderer().ReadFrame();
    ExpectNear(Pixel(frame, 20, 180), {255, 0, 0, 255}, "top-left");
    ExpectNear(Pixel(frame, 180, 180), {0, 255, 0, 255}, "top-right");
    ExpectNear(Pixel(frame, 20, 20), {0, 0, 255, 255}, "bottom-left");
    ExpectNear(Pixel(frame, 180, 20), {255, 255, 255, 255}, "bottom-right");
    ExpectNear(Pixel(frame, 320, 180), {76, 76, 76, 255}, "grey red");
    ExpectNear(Pixel(frame, 480, 180), {150, 150, 150, 255}, "grey green");
    EXPECT_EQ(renderer().lastFrame().uiDrawCalls, 1);
}

// A page starts with few rows and adds rows as it fills, keeping what it held where it was.
TEST_F(UiPassTest, AnAtlasPageGrowsAndKeepsWhatItHolds) {
    auto& atlas = renderer().atlas();
    const auto small = atlas.AddImage(Corners());
    ASSERT_TRUE(small);
    const int firstRows = atlas.pageRows(small->page);
    if (firstRows >= engine::render::TextureAtlas::kPageSize / 2)
        GTEST_SKIP() << "the tests before filled the shared atlas";
    // Blocks small enough to share the page, added until it grows.
    RgbaImage block{engine::render::TextureAtlas::kOwnPageSide, 300, {}};
    for (int i = 0; i < block.width * block.height; ++i)
        block.pixels.insert(block.pixels.end(), {255, 200, 0, 255});
    std::optional<AtlasRegion> big;
    for (int i = 0; i < 16 && atlas.pageRows(small->page) == firstRows; ++i) {
        big = atlas.AddImage(block);
        ASSERT_TRUE(big);
        EXPECT_EQ(big->page, small->page);
    }
    EXPECT_GT(atlas.pageRows(small->page), firstRows);

    UiBatch batch;
    batch.AddQuad(Quad({0, 0, 200, 200}, *small, {1, 1, 1, 1}), small->page, std::nullopt);
    batch.AddQuad(Quad({300, 0, 500, 200}, *big, {1, 1, 1, 1}), big->page, std::nullopt);
    batch.AddQuad(Quad({0, 300, 200, 500}, White(), {0, 1, 1, 1}), std::nullopt, std::nullopt);
    renderer().DrawUiBatch(batch, {0, 0, 0, 1});
    const RgbaImage frame = renderer().ReadFrame();
    ExpectNear(Pixel(frame, 20, 180), {255, 0, 0, 255}, "top-left, copied into the grown page");
    ExpectNear(Pixel(frame, 180, 20), {255, 255, 255, 255}, "bottom-right, copied");
    ExpectNear(Pixel(frame, 310, 10), {255, 200, 0, 255}, "the block that made the page grow, at its corner");
    ExpectNear(Pixel(frame, 490, 190), {255, 200, 0, 255}, "and at the opposite one");
    ExpectNear(Pixel(frame, 100, 400), {0, 255, 255, 255}, "the white block, copied");
    EXPECT_EQ(renderer().lastFrame().glErrors, 0);
}

// A large image has a page of its own, just its size: drawn as from the shared page, the plain quads
// of its run still finding the white block, and its number lent to the next such page once given back.
TEST_F(UiPassTest, ALargeImageHasAPageOfItsOwn) {
    auto& atlas = renderer().atlas();
    RgbaImage halves{600, 300, {}};  // red on the left, green on the right
    for (int y = 0; y < halves.height; ++y)
        for (int x = 0; x < halves.width; ++x)
            halves.pixels.insert(halves.pixels.end(),
                                 {uint8_t(x < 300 ? 255 : 0), uint8_t(x < 300 ? 0 : 255), 0, 255});
    const auto large = atlas.AddImage(halves);
    ASSERT_TRUE(large);
    EXPECT_TRUE(atlas.IsOwnPage(large->page));
    EXPECT_FALSE(atlas.IsOwnPage(0));
    EXPECT_EQ(atlas.pageRows(large->page), 302);

    UiBatch batch;
    batch.AddQuad(Quad({0, 0, 300, 150}, *large, {1, 1, 1, 1}), large->page, std::nullopt);
    batch.AddQuad(Quad({0, 300, 200, 500}, White(), {0, 1, 1, 1}), std::nullopt, std::nullopt);
    renderer().DrawUiBatch(batch, {0, 0, 0, 1});
    const RgbaImage frame = renderer().ReadFrame();
    ExpectNear(Pixel(frame, 2, 2), {255, 0, 0, 255}, "the image's left edge");
    ExpectNear(Pixel(frame, 297, 147), {0, 255, 0, 255}, "its right edge");
    ExpectNear(Pixel(frame, 100, 400), {0, 255, 255, 255}, "a plain quad in the image's run");
    EXPECT_EQ(renderer().lastFrame().uiDrawCalls, 1);
    EXPECT_EQ(renderer().lastFrame().glErrors, 0);

    atlas.ReleasePage(large->page);
    const auto next = atlas.AddImage(halves);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, large->page);
}

// A sprite on a page of its own keeps it while it is drawn, gives it back once it has not been for a
// while, and is read again when it is drawn again.
TEST_F(UiPassTest, ASpriteOnAPageOfItsOwnGivesItBackWhenNoLongerDrawn) {
    using engine::render::SpriteGlyphCache;
    testsupport::TempDir dir;
    const RgbaImage large{700, 10, std::vector<uint8_t>(700 * 10 * 4, 255)};
    std::string error;
    ASSERT_TRUE(engine::render::SavePng(dir.path() / "large.png", large, error)) << error;
    const engine::SpriteAsset sprite("large", dir.path() / "large.png", {700, 10}, glm::vec4(0.0f));
    auto& atlas = renderer().atlas();
    SpriteGlyphCache cache(atlas);
    const auto first = cache.Sprite(sprite);
    ASSERT_TRUE(first);
    ASSERT_TRUE(atlas.IsOwnPage(first->page));
    for (uint64_t frame = 0; frame < 2 * SpriteGlyphCache::kOwnPageFrames; ++frame) {
        ASSERT_EQ(cache.Sprite(sprite)->page, first->page);
        cache.EndFrame();
    }
    EXPECT_NE(atlas.texture(first->page), 0u) << "kept while drawn";
    for (uint64_t frame = 0; frame <= SpriteGlyphCache::kOwnPageFrames; ++frame)
        cache.EndFrame();
    EXPECT_EQ(atlas.texture(first->page), 0u) << "given back";
    const auto again = cache.Sprite(sprite);
    ASSERT_TRUE(again);
    EXPECT_NE(atlas.texture(again->page), 0u);
    EXPECT_TRUE(cache.missing().empty());
}

TEST_F(UiPassTest, AHoleLetsWhatIsBelowThroughInsideItsRadiusOnly) {
    auto dark = Quad({0, 0, 540, 960}, White(), {0, 0, 0, 1});
    for (UiDrawVertex& v : dark)
        v.hole = {200, 600, 100, 0};
    UiBatch batch;
    batch.AddQuad(dark, std::nullopt, std::nullopt);
    renderer().DrawUiBatch(batch, {1, 1, 1, 1});
    const RgbaImage frame = renderer().ReadFrame();
    ExpectNear(Pixel(frame, 200, 600), {255, 255, 255, 255}, "centre of the hole");
    ExpectNear(Pixel(frame, 200 + 80, 600), {255, 255, 255, 255}, "inside the edge");
    ExpectNear(Pixel(frame, 200 + 110, 600), {0, 0, 0, 255}, "just outside");
    ExpectNear(Pixel(frame, 500, 100), {0, 0, 0, 255}, "far away");
}

TEST_F(UiPassTest, GlyphCoverageTintsWithTheVertexColour) {
    // A 4x4 coverage bitmap: the upper half covered, the lower half empty.
    const uint8_t coverage[16] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    // The bitmap's first rows are its top, so the covered half must appear above the quad's middle
    // at y = 300.
    auto region = renderer().atlas().AddCoverage(coverage, 4, 4, 4);
    ASSERT_TRUE(region);
    UiBatch batch;
    batch.AddQuad(Quad({100, 100, 500, 500}, *region, {1, 0.5f, 0, 1}), region->page, std::nullopt);
    renderer().DrawUiBatch(batch, {0, 0, 0, 1});
    const RgbaImage frame = renderer().ReadFrame();
    // Full coverage gives the vertex colour itself, with 0.5 becoming 128; zero coverage leaves
    // the black behind it.
    ExpectNear(Pixel(frame, 300, 450), {255, 128, 0, 255}, "covered half");
    ExpectNear(Pixel(frame, 300, 150), {0, 0, 0, 255}, "empty half");
}

TEST_F(UiPassTest, ScreenshotWritesTheLastFrameAsPng) {
    UiBatch batch;
    // An empty batch still clears the screen, which gives a picture of one known colour.
    renderer().DrawUiBatch(batch, {1, 0.5f, 0, 1});
    const auto file = std::filesystem::temp_directory_path() / "parkloop-render-shot.png";
    std::string error;
    ASSERT_TRUE(renderer().SaveScreenshot(file, error)) << error;
    auto read = engine::render::LoadImageFile(file, error);
    // Removed before the result is checked, so that a failed read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 540);
    EXPECT_EQ(read->height, 960);
    ExpectNear(Pixel(*read, 10, 10), {255, 128, 0, 255}, "cleared colour");
    EXPECT_EQ(read->at(10, 10)[3], 255);
}

// The same shaders under desktop OpenGL 3.3 core, where a driver has no OpenGL ES.
TEST(DesktopGl, TheShadersCompileAndDrawUnderTheCoreProfile) {
    // The shared window is opened first, so there is a context to return to at the end.
    auto main = rendertest::OffscreenPlatform();
    if (!main)
        GTEST_SKIP();
    std::string error;
    engine::desktop::WindowOptions options{64, 64, false, "parkloop core profile"};
    options.desktopGlOnly = true;
    auto window = engine::desktop::SdlWindow::Open(options, error);
    // A machine without desktop OpenGL skips the test, since this says nothing about the shaders.
    if (!window)
        GTEST_SKIP() << "no desktop OpenGL here: " << error;
    EXPECT_EQ(window->dialect(), engine::render::GlslDialect::Core330);
    {
        // The inner block ends the renderer's life before the window is closed, because its
        // objects belong to that window's context.
        engine::render::GlRenderer renderer(*window);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        UiBatch batch;
        AtlasRegion white;
        white.uvMin = white.uvMax = engine::render::TextureAtlas::WhiteUv();
        // Covers the left 32 of 64 pixels, so one sample on each side tells the quad from the
        // clear colour.
        batch.AddQuad(Quad({0, 0, 32, 64}, white, {1, 0, 0, 1}), std::nullopt, std::nullopt);
        renderer.DrawUiBatch(batch, {0, 0, 1, 1});
        const RgbaImage frame = renderer.ReadFrame();
        ExpectNear(Pixel(frame, 10, 30), {255, 0, 0, 255}, "left half");
        ExpectNear(Pixel(frame, 50, 30), {0, 0, 255, 255}, "right half");
        EXPECT_EQ(renderer.lastFrame().glErrors, 0);
    }
    // The renderer let go of its objects in its own context; the other tests draw in the first one.
    window.reset();
    // Must come after the reset: without a current context of their own, later tests could not
    // draw.
    main->window().MakeCurrent();
}

}  // namespace
