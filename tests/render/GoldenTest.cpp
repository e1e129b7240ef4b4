#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameRun.h"
#include "GoldenImage.h"
#include "OffscreenWindow.h"
#include "PreparedSave.h"
#include "services/ToolsMgr.h"

namespace {

// What the player sees, drawn by the game itself at 540x960 and compared with the pictures in
// tests/fixtures/render. Each case is one run of the game (its managers live once per process).
struct Shot {
    const char* name;
    std::string save;  // a prepared save, or empty for a new player
    std::vector<std::string> arguments;
    uint64_t frames;
    std::string locale = "en_US.UTF-8";
    uint64_t rewardBreakAt = 0;  // the frame at which a screen asks for a rewarded advertisement; 0: none
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

class Golden : public ::testing::TestWithParam<Shot> {};

TEST_P(Golden, LooksAsItsReference) {
    if (!rendertest::OffscreenPlatform())
        GTEST_SKIP();
    const Shot& shot = GetParam();
    rendertest::GameRun run;
    run.frames = shot.frames;
    run.extraArguments = shot.arguments;
    run.locale = shot.locale;
    if (shot.rewardBreakAt > 0)
        run.beforeDraw = [at = shot.rewardBreakAt](engine::Engine&, uint64_t frame) {
            if (frame == at)
                ToolsMgr::ShowRewardVideo([] {}, SubEventId_AD::goldx2_normal);
        };
    if (shot.save.rfind("park-", 0) == 0)
        run.saveJson =
            rendertest::RecordWithNewestPark(testsupport::SourceDir(), std::stoi(shot.save.substr(5)));
    else
        run.save = shot.save;
    ASSERT_EQ(run.Run(), 0) << run.failure;
    EXPECT_EQ(run.lastStats.glErrors, 0);
    const std::string failure = rendertest::CompareWithGolden(run.lastFrame, shot.name);
    EXPECT_TRUE(failure.empty()) << failure;
}

const std::string kScripts = (testsupport::SourceDir() / "tests" / "fixtures" / "render" / "scripts").string();
// The garage's saved waits are counted from this moment.
const std::string kGarageStart = "2027-01-02T09:30:00Z";

INSTANTIATE_TEST_SUITE_P(
    Screens, Golden,
    ::testing::Values(Shot{"main-start", "", {}, 480},
                      Shot{"main-start-chinese", "", {}, 480, "zh_CN.UTF-8"},
                      Shot{"station-screen", "park1-grown", {"--script", kScripts + "/open-station.json"}, 900},
                      Shot{"park-1", "park-1", {}, 480}, Shot{"park-2", "park-2", {}, 480},
                      Shot{"park-3", "park-3", {}, 480}, Shot{"park-4", "park-4", {}, 480},
                      Shot{"park-5", "park-5", {}, 480}, Shot{"park-6", "park-6", {}, 480},
                      Shot{"garage-open", "garage-open",
                           {"--start-time", kGarageStart, "--script", kScripts + "/open-garage.json"}, 480},
                      Shot{"garage-delivery", "garage-open",
                           {"--start-time", kGarageStart, "--script", kScripts + "/garage-delivery.json"}, 552},
                      Shot{"house-ad", "park-2", {}, 480, "en_US.UTF-8", 300},
                      Shot{"house-ad-chinese", "park-2", {"--lang", "Chinese"}, 640, "zh_CN.UTF-8", 300},
                      // A new player's second guide step: the spotlight on the car button.
                      Shot{"guide-spotlight", "", {"--script", kScripts + "/guide-spotlight.json"}, 480},
                      Shot{"guide-spotlight-chinese", "", {"--script", kScripts + "/guide-spotlight.json"}, 480,
                           "zh_CN.UTF-8"}),
    [](const ::testing::TestParamInfo<Shot>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
