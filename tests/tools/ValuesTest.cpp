/*
 * Checks the weighted pick, the decoration icons and the HDR colour of ToolsMgr. IndexOfDraw takes
 * the draw as an argument and is checked exactly; GetTargetIndexByWeights draws for itself, so its
 * tests create an engine first and judge by impossible results, by shares over many draws or by
 * equal sequences from equal seeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "services/ToolsMgr.h"
#include "support/TestPaths.h"

namespace {

// The running totals are 3, 3 and 5. Draws 0 to 2 are below 3 and give index 0, draws 3 and 4 go
// on to index 2; index 1 does not raise the total and cannot win.
TEST(WeightedPick, WalksToTheFirstRunningTotalAboveTheDraw) {
    const std::vector<int32_t> weights{3, 0, 2};
    const int32_t expected[] = {0, 0, 0, 2, 2};
    for (int64_t r = 0; r < 5; ++r)
        EXPECT_EQ(ToolsMgr::IndexOfDraw(weights, r), expected[r]) << "draw " << r;
}

TEST(WeightedPick, ZeroWeightsAreNeverPicked) {
    engine::Engine engine{engine::EngineConfig{}};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ToolsMgr::GetTargetIndexByWeights({0, 5}), 1);
        EXPECT_NE(ToolsMgr::GetTargetIndexByWeights({4, 0, 4}), 1);
    }
}

TEST(WeightedPick, NothingToWeighGivesTheFirstIndex) {
    engine::Engine engine{engine::EngineConfig{}};
    EXPECT_EQ(ToolsMgr::GetTargetIndexByWeights({}), 0);
    EXPECT_EQ(ToolsMgr::GetTargetIndexByWeights({0, 0, 0}), 0);
}

TEST(WeightedPick, DrawsFollowTheWeights) {
    engine::EngineConfig config;
    config.seed = 42;
    engine::Engine engine{config};
    const std::vector<int32_t> weights{1, 2, 7};
    int counts[3] = {};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[ToolsMgr::GetTargetIndexByWeights(weights)];
    // The weights add up to 10, so the shares should be near 0.1, 0.2 and 0.7. The fixed seed
    // makes the counts repeatable.
    for (size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(counts[i] / double(kDraws), weights[i] / 10.0, 0.015) << "index " << i;
}

TEST(WeightedPick, SameSeedSameSequence) {
    auto sequence = [](uint64_t seed) {
        engine::EngineConfig config;
        config.seed = seed;
        // A new engine per call starts the random numbers again from the seed.
        engine::Engine engine{config};
        std::vector<int32_t> picks;
        for (int i = 0; i < 50; ++i)
            picks.push_back(ToolsMgr::GetTargetIndexByWeights({5, 3, 2}));
        return picks;
    };
    EXPECT_EQ(sequence(9), sequence(9));
}

TEST(DecorateIcon, FindsTheIconSpriteOfEachDecoration) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Sprite/Icon");
    // The content is no real image; the lookup needs the file to exist.
    std::ofstream(assets.path() / "Sprite/Icon/icon_jiangbei.png") << "png";
    engine::EngineConfig config;
    config.assetsDir = assets.path();
    engine::Engine engine{config};
    engine.scenes().CreateScene("Main");

    auto cup = ToolsMgr::GetDecorateIcon(eDecorateType::Cup);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->path, "Sprite/Icon/icon_jiangbei");
    EXPECT_EQ(ToolsMgr::GetDecorateIcon(eDecorateType::Statue), nullptr);  // no file
    EXPECT_EQ(ToolsMgr::GetDecorateIcon(static_cast<eDecorateType>(9)), nullptr);
}

TEST(HdrColour, ScalesColourByPowersOfTwoWithFullAlpha) {
    // An exponent of 1 doubles the colour and -1 halves it; the alpha passed in is replaced by 1.
    const glm::vec4 lit = ToolsMgr::GetHDRColor({0.5f, 0.25f, 1.0f, 0.3f}, 1.0f);
    EXPECT_EQ(lit, glm::vec4(1.0f, 0.5f, 2.0f, 1.0f));
    EXPECT_EQ(ToolsMgr::GetHDRColor({0.8f, 0.4f, 0.2f, 0.0f}, -1.0f), glm::vec4(0.4f, 0.2f, 0.1f, 1.0f));
}

}  // namespace
