/*
 * Loads sprites from a temporary folder through a resource store. The tests write PNG files and
 * optional JSON files with borders, then check the loaded size and border, that a second load
 * gives the same object, and that bad input gives no sprite and a log line.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/SpriteAsset.h"
#include "support/TestPaths.h"

namespace uitest {
namespace {

class SpriteAssets : public ::testing::Test {
protected:
    // The store takes the folder's path and the registry, so both members are declared before it
    // and are constructed first.
    SpriteAssets() : store(dir.path(), registry) { std::filesystem::create_directories(dir.path() / "Sprite"); }

    void WritePng(const std::string& name, int width, int height) {
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
        stbi_write_png((dir.path() / "Sprite" / (name + ".png")).c_str(), width, height, 4, pixels.data(), width * 4);
    }
    void WriteBorder(const std::string& name, const std::string& json) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a sprite is loaded.
        std::ofstream(dir.path() / "Sprite" / (name + ".json")) << json;
    }

    testsupport::TempDir dir;
    engine::ComponentRegistry registry;
    engine::ResourceStore store;
};

TEST_F(SpriteAssets, SizeComesFromThePngAndTheBorderFromTheFileBesideIt) {
    WritePng("panel", 96, 64);
    WriteBorder("panel", R"({"border": [12, 8, 12, 20]})");
    WritePng("icon", 40, 30);
    auto panel = engine::SpriteAsset::Load(store, "Sprite/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), glm::ivec2(96, 64));
    EXPECT_EQ(panel->border(), glm::vec4(12, 8, 12, 20));
    EXPECT_EQ(panel->path(), "Sprite/panel");
    EXPECT_EQ(engine::SpriteAsset::Load(store, "Sprite/panel"), panel);  // loaded once
    auto icon = engine::SpriteAsset::Load(store, "Sprite/icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->hasBorder());
}

TEST_F(SpriteAssets, MissingOrBrokenFilesAreReportedAndGiveNoSprite) {
    WritePng("bad_border", 10, 10);
    std::ofstream(dir.path() / "Sprite" / "not_png.png") << "not a picture";
    // A null border means that no border file is written for the case. The same sprite is tried
    // four times with a new border file, and each attempt must log again, so a failed load must
    // not be remembered silently. 1e39 does not fit a float.
    const std::pair<const char*, const char*> cases[] = {
        {"Sprite/missing", nullptr},
        {"Sprite/not_png", nullptr},
        {"Sprite/bad_border", R"({"border": [1, 2, 3]})"},
        {"Sprite/bad_border", R"({"border": [1, 2, 3, -4]})"},
        {"Sprite/bad_border", R"({"border": [1, 2, 3, 1e39]})"},
        {"Sprite/bad_border", "{"},
        {"../outside", nullptr},
    };
    for (const auto& [path, border] : cases) {
        if (border)
            WriteBorder("bad_border", border);
        engine::LogCapture log;
        EXPECT_EQ(engine::SpriteAsset::Load(store, path), nullptr) << path << " " << (border ? border : "");
        EXPECT_FALSE(log.lines().empty()) << path;
    }
}

}  // namespace
}  // namespace uitest
