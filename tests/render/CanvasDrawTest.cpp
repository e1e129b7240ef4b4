#include "SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

namespace {

using namespace rendertest;

TEST_F(SceneDrawTest, CanvasesDrawImagesLabelsAndMasksInHierarchyOrder) {
    engine::GameObject& root = engine::GameObject::Create("Canvas", nullptr, true);
    root.AddComponent<engine::Canvas>();
    // Canvas units are twice the 540x960 screen's pixels; positions are from the screen's centre.
    Rect("Red", &root, {-300, 600}, {300, 300}).AddComponent<engine::Image>().color = {1, 0, 0, 1};
    auto& sprite = Rect("Sprite", &root, {300, 600}, {300, 300}).AddComponent<engine::Image>();
    sprite.SetSprite("Sprite/quadrants");
    auto& gray = Rect("Gray", &root, {300, 200}, {300, 300}).AddComponent<engine::Image>();
    gray.SetSprite("Sprite/quadrants");
    gray.SetGray(true);
    engine::GameObject& mask = Rect("Mask", &root, {-300, 200}, {200, 200});
    mask.AddComponent<engine::RectMask>();
    Rect("Clipped", &mask, {100, 0}, {300, 300}).AddComponent<engine::Image>().color = {0, 1, 0, 1};
    auto& label = Rect("Label", &root, {0, -400}, {1000, 200}).AddComponent<engine::Label>();
    label.SetText("Gold 你好");
    label.SetFontSize(80);
    label.SetAlignment(engine::TextAnchor::MiddleRight);
    label.color = {1, 1, 1, 1};
    // Drawn after (so above) the label's left half.
    Rect("Cover", &root, {-250, -400}, {500, 200}).AddComponent<engine::Image>().color = {0, 0, 1, 1};

    const RgbaImage frame = Draw();
    const glm::vec2 centre(270, 480);
    auto at = [&](glm::vec2 canvasFromCentre) { return Pixel(frame, centre + canvasFromCentre * 0.5f); };
    EXPECT_TRUE(Near(at({-300, 600}), {255, 0, 0}));
    EXPECT_TRUE(Near(at({180, 720}), {255, 0, 0})) << "the sprite's top-left";
    EXPECT_TRUE(Near(at({420, 720}), {0, 255, 0})) << "the sprite's top-right";
    EXPECT_TRUE(Near(at({180, 480}), {0, 0, 255})) << "the sprite's bottom-left";
    EXPECT_TRUE(Near(at({420, 480}), {255, 255, 255})) << "the sprite's bottom-right";
    EXPECT_TRUE(Near(at({180, 320}), {76, 76, 76})) << "grey red";
    EXPECT_TRUE(Near(at({-300, 200}), {0, 255, 0})) << "inside the mask";
    EXPECT_TRUE(Near(at({-150, 200}), {0, 0, 0})) << "outside the mask";
    // The label's text (at its right end) shows white glyph pixels; its left half is under the cover.
    int white = 0, covered = 0, samples = 0;
    for (int x = 10; x < 490; x += 4)
        for (int y = -480; y < -320; y += 4) {
            const float fy = static_cast<float>(y);
            white += Near(at({static_cast<float>(x), fy}), {255, 255, 255}, 30);
            covered += Near(at({static_cast<float>(-x), fy}), {0, 0, 255}, 0);
            ++samples;
        }
    EXPECT_GT(white, 20);
    EXPECT_EQ(covered, samples);
    EXPECT_TRUE(platform_->renderer().missingAssets().empty())
        << *platform_->renderer().missingAssets().begin();
    EXPECT_LE(platform_->renderer().lastFrame().uiDrawCalls, 3) << "one atlas page: one draw, and one for the mask";
    EXPECT_EQ(platform_->renderer().lastFrame().glErrors, 0);
}

// Glyphs stand the right way up: a "T" has its bar at the top.
TEST_F(SceneDrawTest, GlyphsAreUpright) {
    engine::GameObject& root = engine::GameObject::Create("Canvas", nullptr, true);
    root.AddComponent<engine::Canvas>();
    auto& label = Rect("T", &root, {0, 0}, {600, 600}).AddComponent<engine::Label>();
    label.SetText("T");
    label.SetFontSize(400);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    const RgbaImage frame = Draw();
    // Rows of the glyph's box on screen, from the top: how many are lit in each row.
    std::vector<int> lit;
    for (int y = frame.height - 1; y >= 0; --y) {
        int row = 0;
        for (int x = 0; x < frame.width; ++x)
            row += Pixel(frame, {static_cast<float>(x), static_cast<float>(y)}).r > 128;
        if (row > 0)
            lit.push_back(row);
    }
    ASSERT_GT(lit.size(), 20u);
    EXPECT_GT(lit[2], 3 * lit[lit.size() - 3]) << "the bar is wider than the stem, and on top";
}

}  // namespace
