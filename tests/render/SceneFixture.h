/*
 * Gives scene tests an engine of their own on the shared offscreen window, with helpers to read
 * colours back from a drawn frame. SetUp writes a mesh and a sprite into a temporary folder and
 * then creates the engine over it. A test places objects, with Rect for the interface, calls Draw,
 * and compares Pixel with an expected colour through Near.
 */
#pragma once
#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "TriangleFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/RgbaImage.h"
#include "support/TestPaths.h"

namespace rendertest {

using engine::render::RgbaImage;

// Picture rows count from the top while the point counts from the bottom: in a frame 960 high, y 0
// reads row 959. Fractions are cut off, and the point has to lie inside the frame.
inline glm::ivec3 Pixel(const RgbaImage& frame, glm::vec2 fromLowerLeft) {
    const uint8_t* p = frame.at(static_cast<int>(fromLowerLeft.x), frame.height - 1 - static_cast<int>(fromLowerLeft.y));
    return {p[0], p[1], p[2]};
}

inline std::string Str(glm::ivec3 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Each channel is compared by itself, limit included: with the default, 251 is near 255 and 250 is
// not.
inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 4) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(tolerance)));
}

// A world and an interface made in code over a small assets folder (a triangle mesh, a 2x2 sprite),
// drawn through the offscreen window.
class SceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = rendertest::OffscreenPlatform();
        ASSERT_TRUE(platform_);  // a failure in the set-up keeps the test's body from running
        rendertest::TriangleFile triangle;
        triangle.model.meshes[0].primitives.resize(1);
        // Without vertex colours the loader takes white, so they do not tint the triangle.
        triangle.model.meshes[0].primitives[0].attributes.erase("COLOR_0");
        triangle.Write(assets_.path() / "Meshes" / "triangle.glb");
        std::filesystem::create_directories(assets_.path() / "Sprite");
        // 8x8: red top-left, green top-right, blue bottom-left, white bottom-right.
        RgbaImage quadrants{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Four bytes per pixel, row by row from the top: x 4, y 0 starts at byte 16.
                uint8_t* p = &quadrants.pixels[static_cast<size_t>(y * 8 + x) * 4];
                const bool right = x >= 4, bottom = y >= 4;
                // The bottom-right quarter keeps the 255s of the fill and so stays white; alpha
                // stays 255 everywhere.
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
    // Drops the engine while its folders and platform still exist. This also runs after a failed
    // SetUp, when the pointer may be empty and reset does nothing.
    void TearDown() override { engine_.reset(); }

    engine::GameObject& Rect(const char* name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        engine::GameObject& o = engine::GameObject::Create(name, parent, true);
        o.rectTransform()->sizeDelta = size;
        o.rectTransform()->anchoredPosition = centre;
        return o;
    }
    // Each call moves the scene on by a sixtieth of a second, so two calls need not give the same
    // picture.
    RgbaImage Draw() {
        engine_->Frame(1.0f / 60.0f);
        return platform_->renderer().ReadFrame();
    }

    std::shared_ptr<engine::desktop::SdlPlatform> platform_;
    testsupport::TempDir assets_, data_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace rendertest
