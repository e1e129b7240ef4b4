#include <gtest/gtest.h>

#include <algorithm>

#include "OffscreenWindow.h"
#include "core/GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RgbaImage.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Resource paths (without extension) of the JSON files below a folder of the shipped assets.
std::vector<std::string> JsonFilesUnder(const std::string& folder) {
    std::vector<std::string> paths;
    const fs::path root = testsupport::SourceDir() / "assets";
    if (!fs::exists(root / folder))
        return paths;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The shipped assets on the offscreen window with the game's component types, one engine per case.
class EveryAssetDraws : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = rendertest::OffscreenPlatform();
        if (!platform_)
            GTEST_SKIP();
    }
    std::unique_ptr<engine::Engine> NewEngine() {
        engine::EngineConfig config;
        config.platform = platform_;
        config.dataDir = data_.path();
        auto engine = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(engine->registry());
        return engine;
    }
    // Draws two frames and checks the second: no GL error, nothing missing so far.
    void DrawAndCheck(engine::Engine& engine, const std::string& what) {
        engine.Frame(1.0f / 60.0f);
        engine.Frame(1.0f / 60.0f);
        auto& renderer = platform_->renderer();
        EXPECT_EQ(renderer.lastFrame().glErrors, 0) << what;
        for (const std::string& missing : renderer.missingAssets())
            ADD_FAILURE() << what << ": " << missing << " is missing";
        if (const char* dir = std::getenv("PARKLOOP_RENDER_CHECK_DIR")) {
            std::string error, name = what;
            std::replace(name.begin(), name.end(), '/', '_');
            engine::render::SavePng(fs::path(dir) / (name + ".png"), renderer.ReadFrame(), error);
        }
    }

    std::shared_ptr<engine::desktop::SdlPlatform> platform_;
    testsupport::TempDir data_;
};

TEST_F(EveryAssetDraws, EveryScene) {
    const auto scenes = JsonFilesUnder("Scenes");
    ASSERT_FALSE(scenes.empty());
    std::vector<std::string> names;
    for (const std::string& path : scenes)
        names.push_back(fs::path(path).filename().string());
    for (const std::string& name : names) {
        auto engine = NewEngine();
        engine->scenes().SetBuildList(names);
        ASSERT_TRUE(engine->scenes().LoadScene(name)) << name;
        DrawAndCheck(*engine, "Scenes/" + name);
    }
}

// Interface templates go on a canvas, world ones in front of a camera.
TEST_F(EveryAssetDraws, EveryTemplate) {
    const auto templates = JsonFilesUnder("Prefabs");
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        auto engine = NewEngine();
        engine::GameObject& canvas = engine::GameObject::Create("Canvas", nullptr, true);
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& camera = engine::GameObject::Create("Camera");
        camera.transform().SetPosition({0, 2, -8});
        camera.transform().LookAt({0, 0.5f, 0});
        camera.AddComponent<engine::Camera>();
        auto prefab = engine->resources().LoadPrefab(path);
        ASSERT_TRUE(prefab) << path;
        engine::GameObject& made = prefab->Instantiate();
        if (made.rectTransform())
            made.SetParent(&canvas);
        made.SetActive(true);
        DrawAndCheck(*engine, path);
    }
}

}  // namespace
