#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"

namespace {

using engine::render::AtlasRegion;
using engine::render::RgbaImage;
using engine::render::UiBatch;
using engine::render::UiDrawVertex;

// A quad from (x0, y0) to (x1, y1) in pixels from the lower-left, textured by `region` (0..1 across
// it), in a colour whose alpha is premultiplied here.
std::array<UiDrawVertex, 4> Quad(glm::vec4 r, const AtlasRegion& region, glm::vec4 color, float gray = 0.0f) {
    const glm::vec4 c(glm::vec3(color) * color.a, color.a);
    return {UiDrawVertex{{r.x, r.y}, region.Map({0, 0}), c, gray}, UiDrawVertex{{r.x, r.w}, region.Map({0, 1}), c, gray},
            UiDrawVertex{{r.z, r.w}, region.Map({1, 1}), c, gray}, UiDrawVertex{{r.z, r.y}, region.Map({1, 0}), c, gray}};
}

// The colour at a point given from the lower-left (as the quads are), from a frame read from the top.
glm::ivec4 Pixel(const RgbaImage& frame, int x, int y) {
    const uint8_t* p = frame.at(x, frame.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

void ExpectNear(glm::ivec4 actual, glm::ivec4 expected, const char* where) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 3) << where << " channel " << c;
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
    ExpectNear(Pixel(frame, 200, 300), {128, 128, 0, 255}, "green over red");
    ExpectNear(Pixel(frame, 400, 300), {0, 128, 128, 255}, "green over blue");
    ExpectNear(Pixel(frame, 400, 700), {0, 0, 255, 255}, "green clipped away");
    EXPECT_EQ(renderer().lastFrame().uiDrawCalls, 2);
    EXPECT_EQ(renderer().lastFrame().glErrors, 0);
}

TEST_F(UiPassTest, ImagesKeepTheirOrientationAndGreyDesaturates) {
    // 2x2: red top-left, green top-right, blue bottom-left, white bottom-right.
    RgbaImage image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    auto region = renderer().atlas().AddImage(image);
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
    auto region = renderer().atlas().AddCoverage(coverage, 4, 4, 4);
    ASSERT_TRUE(region);
    UiBatch batch;
    batch.AddQuad(Quad({100, 100, 500, 500}, *region, {1, 0.5f, 0, 1}), region->page, std::nullopt);
    renderer().DrawUiBatch(batch, {0, 0, 0, 1});
    const RgbaImage frame = renderer().ReadFrame();
    ExpectNear(Pixel(frame, 300, 450), {255, 128, 0, 255}, "covered half");
    ExpectNear(Pixel(frame, 300, 150), {0, 0, 0, 255}, "empty half");
}

TEST_F(UiPassTest, ScreenshotWritesTheLastFrameAsPng) {
    UiBatch batch;
    renderer().DrawUiBatch(batch, {1, 0.5f, 0, 1});
    const auto file = std::filesystem::temp_directory_path() / "parkloop-render-shot.png";
    std::string error;
    ASSERT_TRUE(renderer().SaveScreenshot(file, error)) << error;
    auto read = engine::render::LoadImageFile(file, error);
    std::filesystem::remove(file);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 540);
    EXPECT_EQ(read->height, 960);
    ExpectNear(Pixel(*read, 10, 10), {255, 128, 0, 255}, "cleared colour");
    EXPECT_EQ(read->at(10, 10)[3], 255);
}

// The same shaders under desktop OpenGL 3.3 core, where a driver has no OpenGL ES.
TEST(DesktopGl, TheShadersCompileAndDrawUnderTheCoreProfile) {
    auto main = rendertest::OffscreenPlatform();
    if (!main)
        GTEST_SKIP();
    std::string error;
    engine::desktop::WindowOptions options{64, 64, false, "parkloop core profile"};
    options.desktopGlOnly = true;
    auto window = engine::desktop::SdlWindow::Open(options, error);
    if (!window)
        GTEST_SKIP() << "no desktop OpenGL here: " << error;
    EXPECT_EQ(window->dialect(), engine::render::GlslDialect::Core330);
    {
        engine::render::GlRenderer renderer(*window);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        UiBatch batch;
        AtlasRegion white;
        white.uvMin = white.uvMax = engine::render::TextureAtlas::WhiteUv();
        batch.AddQuad(Quad({0, 0, 32, 64}, white, {1, 0, 0, 1}), std::nullopt, std::nullopt);
        renderer.DrawUiBatch(batch, {0, 0, 1, 1});
        const RgbaImage frame = renderer.ReadFrame();
        ExpectNear(Pixel(frame, 10, 30), {255, 0, 0, 255}, "left half");
        ExpectNear(Pixel(frame, 50, 30), {0, 0, 255, 255}, "right half");
        EXPECT_EQ(renderer.lastFrame().glErrors, 0);
    }
    // The renderer let go of its objects in its own context; the other tests draw in the first one.
    window.reset();
    main->window().MakeCurrent();
}

}  // namespace
