/*
 * Draws small scenes through the whole engine and checks single pixels of the result, so that a
 * wrong colour, place or order shows as a wrong number. The fixture writes a mesh and a sprite to
 * a temporary folder, then starts an engine on that folder and the shared offscreen window. Each
 * test builds its objects, calls Draw for one frame, and turns world or canvas positions into
 * pixels to sample. The renderer's statistics are read after Draw, as they describe the frame just
 * drawn.
 */
#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "TriangleFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/RenderSettings.h"
#include "support/TestPaths.h"

namespace {

using engine::render::RgbaImage;

// The image's rows run from the top while the tests count from the bottom, so y is flipped: in a
// 960-pixel-high frame, y = 5 reads row 954. Fractions are cut off, and the point must lie inside
// the frame.
glm::ivec3 Pixel(const RgbaImage& frame, glm::vec2 fromLowerLeft) {
    const uint8_t* p = frame.at(static_cast<int>(fromLowerLeft.x), frame.height - 1 - static_cast<int>(fromLowerLeft.y));
    return {p[0], p[1], p[2]};
}

std::string Str(glm::ivec3 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Each channel must be within the tolerance by itself, the limit included; a tolerance of 0 asks
// for the exact colour.
bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 4) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(tolerance)));
}

// A world and an interface made in code over a small assets folder (a triangle mesh, a 2x2 sprite),
// drawn through the offscreen window.
class SceneDrawTest : public ::testing::Test {
protected:
    // The asset files are written before the engine is made. A skip or a failed assertion leaves
    // engine_ null, which TearDown accepts.
    void SetUp() override {
        platform_ = rendertest::OffscreenPlatform();
        if (!platform_)
            GTEST_SKIP();
        rendertest::TriangleFile triangle;
        // One primitive is kept of the two the file starts with, so that each object using the
        // mesh costs a single draw, as the draw-call check expects.
        triangle.model.meshes[0].primitives.resize(1);
        // Without vertex colours the pixels can be compared with the material's colour alone.
        triangle.model.meshes[0].primitives[0].attributes.erase("COLOR_0");
        triangle.Write(assets_.path() / "Meshes" / "triangle.glb");
        std::filesystem::create_directories(assets_.path() / "Sprite");
        // 8x8: red top-left, green top-right, blue bottom-left, white bottom-right.
        RgbaImage quadrants{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = &quadrants.pixels[static_cast<size_t>(y * 8 + x) * 4];
                const bool right = x >= 4, bottom = y >= 4;
                // The bottom-right quadrant is left as filled, which is white. A pixel such as (6,
                // 1) is right and not bottom, so it becomes 0, 255, 0.
                if (!bottom || !right) {
                    p[0] = !bottom && !right ? 255 : 0;
                    p[1] = !bottom && right ? 255 : 0;
                    p[2] = bottom && !right ? 255 : 0;
                }
            }
        std::string error;
        ASSERT_TRUE(engine::render::SavePng(assets_.path() / "Sprite" / "quadrants.png", quadrants, error));
        engine::EngineConfig config;
        config.platform = platform_;
        config.assetsDir = assets_.path();
        config.dataDir = data_.path();
        engine_ = std::make_unique<engine::Engine>(config);
    }
    // The engine goes while the platform and the temporary folders it was given still exist.
    void TearDown() override { engine_.reset(); }

    // Anchors and pivot keep their defaults, and the tests below count on these to measure the
    // centre from the parent's centre.
    engine::GameObject& Rect(const char* name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        engine::GameObject& o = engine::GameObject::Create(name, parent, true);
        o.rectTransform()->sizeDelta = size;
        o.rectTransform()->anchoredPosition = centre;
        return o;
    }
    // Steps the engine by a sixtieth of a second, then reads the pixels back before anything else
    // can draw over them.
    RgbaImage Draw() {
        engine_->Frame(1.0f / 60.0f);
        return platform_->renderer().ReadFrame();
    }

    std::shared_ptr<engine::desktop::SdlPlatform> platform_;
    testsupport::TempDir assets_, data_;
    std::unique_ptr<engine::Engine> engine_;
};

// Two objects share one mesh but differ in lighting: the unlit one must show its plain colour
// whatever the lights do, the other must follow the sun.
TEST_F(SceneDrawTest, MeshesShowThroughTheCameraInTheirMaterialsColour) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.transform().SetPosition({0.3f, 0.6f, -4.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.0f, 0.0f, 0.4f, 1.0f};
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().LookAt({0, 0, 1});  // shines along +z, onto the triangle's back
    sun.AddComponent<engine::Light>().color = {1, 1, 1, 1};

    engine::GameObject& flat = engine::GameObject::Create("Flat");
    auto& flatMesh = flat.AddComponent<engine::MeshRenderer>();
    flatMesh.mesh = "Meshes/triangle";
    flatMesh.material()->color = {1.0f, 0.8f, 0.0f, 1.0f};
    flatMesh.material()->lit = false;
    engine::GameObject& shaded = engine::GameObject::Create("Shaded");
    shaded.transform().SetPosition({-1.0f, 0.0f, 0.0f});
    auto& shadedMesh = shaded.AddComponent<engine::MeshRenderer>();
    shadedMesh.mesh = "Meshes/triangle";
    shadedMesh.material()->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::RenderSettings::Of(*engine_).ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};

    const RgbaImage frame = Draw();
    // The mean of the corners (0,0), (1,0) and (0,2), a point well inside the triangle and so
    // clear of its edges. The shaded copy is moved by -1 in x, and its sample point with it.
    const glm::vec3 centroid(1.0f / 3.0f, 2.0f / 3.0f, 0.0f);
    const glm::vec2 flatAt(camera.WorldToScreenPoint(centroid));
    const glm::vec2 shadedAt(camera.WorldToScreenPoint(centroid + glm::vec3(-1.0f, 0, 0)));
    // 0.8 of 255 is 204. Neither the ambient light of 0.25 nor the sun may darken this.
    EXPECT_TRUE(Near(Pixel(frame, flatAt), {255, 204, 0})) << Str(Pixel(frame, flatAt));
    // The light falls on the side facing away from the normal (+z), so only the ambient lights it.
    EXPECT_TRUE(Near(Pixel(frame, shadedAt), {64, 64, 64})) << Str(Pixel(frame, shadedAt));
    // The corner shows the camera's background, where 0.4 of 255 is 102.
    EXPECT_TRUE(Near(Pixel(frame, {5, 5}), {0, 0, 102}));
    EXPECT_EQ(platform_->renderer().lastFrame().worldDrawCalls, 2) << "two own materials: one draw each";

    // The sum is 0.25 + 1 = 1.25, which must end at 255 and not wrap round or dim.
    sun.transform().LookAt({0, 0, -1});  // now onto the normal's side: ambient + full light, capped
    const RgbaImage lit = Draw();
    EXPECT_TRUE(Near(Pixel(lit, shadedAt), {255, 255, 255})) << Str(Pixel(lit, shadedAt));
    EXPECT_TRUE(platform_->renderer().missingAssets().empty());
    EXPECT_EQ(platform_->renderer().lastFrame().glErrors, 0);
}

TEST_F(SceneDrawTest, CanvasesDrawImagesLabelsAndMasksInHierarchyOrder) {
    engine::GameObject& root = engine::GameObject::Create("Canvas", nullptr, true);
    root.AddComponent<engine::Canvas>();
    // Canvas units are twice the 540x960 screen's pixels; positions are from the screen's centre.
    Rect("Red", &root, {-300, 600}, {300, 300}).AddComponent<engine::Image>().color = {1, 0, 0, 1};
    // Covers x 150 to 450 and y 450 to 750. The samples below lie 120 units from its centre on
    // both axes, inside a flat quadrant and away from the borders where filtering could mix
    // colours.
    auto& sprite = Rect("Sprite", &root, {300, 600}, {300, 300}).AddComponent<engine::Image>();
    sprite.SetSprite("Sprite/quadrants");
    auto& gray = Rect("Gray", &root, {300, 200}, {300, 300}).AddComponent<engine::Image>();
    gray.SetSprite("Sprite/quadrants");
    gray.SetGray(true);
    // The mask spans x -400 to -200, while its child spans -350 to -50. The point at -300 is in
    // both; the one at -150 is in the child alone and must stay black.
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
    // Halves canvas units into pixels around the screen's centre: (180, 720) becomes (360, 840).
    auto at = [&](glm::vec2 canvasFromCentre) { return Pixel(frame, centre + canvasFromCentre * 0.5f); };
    EXPECT_TRUE(Near(at({-300, 600}), {255, 0, 0}));
    EXPECT_TRUE(Near(at({180, 720}), {255, 0, 0})) << "the sprite's top-left";
    EXPECT_TRUE(Near(at({420, 720}), {0, 255, 0})) << "the sprite's top-right";
    EXPECT_TRUE(Near(at({180, 480}), {0, 0, 255})) << "the sprite's bottom-left";
    EXPECT_TRUE(Near(at({420, 480}), {255, 255, 255})) << "the sprite's bottom-right";
    // Grey is weighted by brightness, not averaged: red counts 0.299, and 0.299 of 255 is about
    // 76.
    EXPECT_TRUE(Near(at({180, 320}), {76, 76, 76})) << "grey red";
    EXPECT_TRUE(Near(at({-300, 200}), {0, 255, 0})) << "inside the mask";
    EXPECT_TRUE(Near(at({-150, 200}), {0, 0, 0})) << "outside the mask";
    // The label's text (at its right end) shows white glyph pixels; its left half is under the cover.
    int white = 0, covered = 0, samples = 0;
    for (int x = 10; x < 490; x += 4)
        for (int y = -480; y < -320; y += 4) {
            // Each step tests a point right of the centre and its mirror image on the left. White
            // gets a wide tolerance for smoothed glyph edges; the opaque cover must match exactly
            // at all 4800 points.
            const float fy = static_cast<float>(y);
            white += Near(at({static_cast<float>(x), fy}), {255, 255, 255}, 30);
            covered += Near(at({static_cast<float>(-x), fy}), {0, 0, 255}, 0);
            ++samples;
        }
    EXPECT_GT(white, 20);
    EXPECT_EQ(covered, samples);
    // The message is evaluated just when the check fails, and then the set has a first element to
    // name.
    EXPECT_TRUE(platform_->renderer().missingAssets().empty())
        << *platform_->renderer().missingAssets().begin();
    // The mask splits the order into what comes before it, its clipped child, and what comes
    // after, hence up to three draws.
    EXPECT_LE(platform_->renderer().lastFrame().uiDrawCalls, 3) << "one atlas page: one draw, and one for the mask";
    EXPECT_EQ(platform_->renderer().lastFrame().glErrors, 0);
}

}  // namespace
