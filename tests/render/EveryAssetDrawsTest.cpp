#include <gtest/gtest.h>

#include <algorithm>

#include "GameRun.h"
#include "OffscreenWindow.h"
#include "PreparedSave.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace {

namespace fs = std::filesystem;

// Enough frames for the logo, the start-up and a second of the park.
constexpr uint64_t kParkShownFrames = 420;

void ExpectNothingMissing(const std::string& what) {
    auto platform = rendertest::OffscreenPlatform();
    for (const std::string& missing : platform->renderer().missingAssets())
        ADD_FAILURE() << what << ": " << missing << " could not be drawn";
}

// Every road level of every park, shown by the game itself (the logo and main scenes on the way).
// One run per case: the game's managers live once per process.
class EveryParkScene : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryParkScene, DrawsWithoutErrorsOrMissingAssets) {
    if (!rendertest::OffscreenPlatform())
        GTEST_SKIP();
    const auto [park, road] = GetParam();
    rendertest::GameRun run;
    run.frames = kParkShownFrames;
    run.saveJson = rendertest::RecordWithNewestPark(testsupport::SourceDir(), park, road);
    int glErrors = 0;
    run.beforeDraw = [&](engine::Engine&, uint64_t) {
        glErrors += rendertest::OffscreenPlatform()->renderer().lastFrame().glErrors;
    };
    ASSERT_EQ(run.Run(), 0) << run.failure;
    EXPECT_EQ(glErrors + run.lastStats.glErrors, 0);
    EXPECT_GT(run.lastStats.worldDrawCalls, 0) << "no park drawn";
    EXPECT_GT(run.lastStats.uiDrawCalls, 0) << "no main screen drawn";
    ExpectNothingMissing("park " + std::to_string(park) + " road " + std::to_string(road));
}

INSTANTIATE_TEST_SUITE_P(SixParks, EveryParkScene, ::testing::Combine(::testing::Range(1, 7), ::testing::Range(1, 4)));

// Resource paths (without extension) of the templates the game ships.
std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> paths;
    const fs::path root = testsupport::SourceDir() / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(root / "Prefabs"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Every template made once in the running game, over the park: interface ones on its canvas,
// world ones in the park, all drawn in the frames that follow.
TEST(EveryTemplate, DrawsWithoutErrorsOrMissingAssets) {
    if (!rendertest::OffscreenPlatform())
        GTEST_SKIP();
    const auto templates = ShippedTemplates();
    ASSERT_FALSE(templates.empty());
    rendertest::GameRun run;
    run.frames = kParkShownFrames + 10;
    size_t made = 0;
    run.beforeDraw = [&](engine::Engine& engine, uint64_t frame) {
        if (frame != kParkShownFrames)
            return;
        auto canvases = engine::Canvas::ActiveCanvases();
        if (canvases.empty())
            engine::GameObject::Create("Canvas", nullptr, true).AddComponent<engine::Canvas>();
        canvases = engine::Canvas::ActiveCanvases();
        for (const std::string& path : templates) {
            auto prefab = engine.resources().LoadPrefab(path);
            ASSERT_TRUE(prefab) << path;
            engine::GameObject& object = prefab->Instantiate();
            if (object.rectTransform())
                object.SetParent(&canvases.back()->gameObject());
            object.SetActive(true);
            ++made;
        }
    };
    ASSERT_EQ(run.Run(), 0) << run.failure;
    EXPECT_EQ(made, templates.size());
    EXPECT_EQ(run.lastStats.glErrors, 0);
    ExpectNothingMissing("templates");
}

}  // namespace
