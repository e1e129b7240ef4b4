#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameRun.h"
#include "GoldenImage.h"
#include "OffscreenWindow.h"
#include "PreparedSave.h"
#include "services/ToolsMgr.h"

namespace {

// What the player sees, drawn by the game itself (at 540x960 unless the case names another window)
// and compared with the pictures in tests/fixtures/render. Each case is one run of the game (its
// managers live once per process).
struct Shot {
    const char* name;
    std::string save;  // a prepared save, or empty for a new player
    std::vector<std::string> arguments;
    uint64_t frames;
    std::string locale = "en_US.UTF-8";
    uint64_t rewardBreakAt = 0;  // the frame at which a screen asks for a rewarded advertisement; 0: none
    glm::ivec2 window{540, 960};
    std::string cloudSave = "";  // a prepared save in the cloud folder, newer than any local record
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
    run.windowSize = shot.window;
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
    if (!shot.cloudSave.empty()) {
        auto cloud = nlohmann::json::parse(rendertest::PreparedSaveJson(testsupport::SourceDir(), shot.cloudSave));
        cloud["lSaveVersion"] = 1000000;
        run.cloudCopy = cloud.dump();
    }
    ASSERT_EQ(run.Run(), 0) << run.failure;
    EXPECT_EQ(run.lastStats.glErrors, 0);
    const std::string failure = rendertest::CompareWithGolden(run.lastFrame, shot.name);
    EXPECT_TRUE(failure.empty()) << failure;
}

const std::string kScripts = (testsupport::SourceDir() / "tests" / "fixtures" / "render" / "scripts").string();
// The garage's saved waits are counted from this moment.
// A new player who has been through the guide, on the day the record was made.
const std::string kNewPlayer = "newplayer-guided";
const std::string kNewPlayerStart = "2027-01-02T09:31:00Z";
const std::string kGarageStart = "2027-01-02T09:30:00Z";

INSTANTIATE_TEST_SUITE_P(
    Screens, Golden,
    ::testing::Values(
        Shot{"main-start", "", {}, 480}, Shot{"main-start-chinese", "", {}, 480, "zh_CN.UTF-8"},
        Shot{"station-screen", "park1-grown", {"--script", kScripts + "/open-station.json"}, 900},
        Shot{"park-1", "park-1", {}, 480}, Shot{"park-2", "park-2", {}, 480},
        Shot{"park-3", "park-3", {}, 480}, Shot{"park-4", "park-4", {}, 480},
        Shot{"park-5", "park-5", {}, 480}, Shot{"park-6", "park-6", {}, 480},
        // The car-count button held down: smaller and darker.
        Shot{"button-pressed", "park1-grown", {"--script", kScripts + "/hold-car-count.json"}, 600},
        // A car back from its round pays, the "+N" over the lot readable.
        Shot{"car-pays", "park1-grown", {}, 2040},
        // Wide windows keep the portrait frame.
        Shot{"main-800x600", "park1-grown", {}, 480, "en_US.UTF-8", 0, {800, 600}},
        Shot{"main-1280x720", "park1-grown", {}, 480, "en_US.UTF-8", 0, {1280, 720}},
        Shot{"station-800x600",
             "park1-grown",
             {"--script", kScripts + "/open-station-800x600.json"},
             900,
             "en_US.UTF-8",
             0,
             {800, 600}},
        Shot{"station-1280x720",
             "park1-grown",
             {"--script", kScripts + "/open-station-1280x720.json"},
             900,
             "en_US.UTF-8",
             0,
             {1280, 720}},
        Shot{"garage-open",
             "garage-open",
             {"--start-time", kGarageStart, "--script", kScripts + "/open-garage.json"},
             480},
        Shot{"garage-delivery",
             "garage-open",
             {"--start-time", kGarageStart, "--script", kScripts + "/garage-delivery.json"},
             552},
        Shot{"house-ad", "park-2", {}, 480, "en_US.UTF-8", 300},
        Shot{"house-ad-chinese", "park-2", {"--lang", "Chinese"}, 640, "zh_CN.UTF-8", 300},
        Shot{"signin",
             kNewPlayer,
             {"--start-time", kNewPlayerStart, "--script", kScripts + "/open-settings.json"},
             900},
        Shot{"signin-chinese",
             kNewPlayer,
             {"--lang", "Chinese", "--start-time", kNewPlayerStart, "--script",
              kScripts + "/open-settings.json"},
             900,
             "zh_CN.UTF-8"},
        Shot{"settings",
             kNewPlayer,
             {"--start-time", kNewPlayerStart, "--script", kScripts + "/open-settings-panel.json"},
             900},
        Shot{"settings-chinese",
             kNewPlayer,
             {"--lang", "Chinese", "--start-time", kNewPlayerStart, "--script",
              kScripts + "/open-settings-panel.json"},
             900,
             "zh_CN.UTF-8"},
        Shot{"park-list", "park1-level8", {"--script", kScripts + "/open-park-list.json"}, 900},
        Shot{"park-list-chinese",
             "park1-level8",
             {"--lang", "Chinese", "--script", kScripts + "/open-park-list.json"},
             900},
        Shot{"cloud-dialog",
             kNewPlayer,
             {"--start-time", kNewPlayerStart},
             900,
             "en_US.UTF-8",
             0,
             {540, 960},
             "park1-level8"},
        Shot{"cloud-dialog-chinese",
             kNewPlayer,
             {"--lang", "Chinese", "--start-time", kNewPlayerStart},
             900,
             "zh_CN.UTF-8",
             0,
             {540, 960},
             "park1-level8"},
        // A new player's second guide step: the spotlight on the car button.
        Shot{"guide-spotlight", "", {"--script", kScripts + "/guide-spotlight.json"}, 480},
        Shot{"guide-spotlight-chinese",
             "",
             {"--script", kScripts + "/guide-spotlight.json"},
             480,
             "zh_CN.UTF-8"},
        // The same on a phone's full 1080x1920 screen: the hole and the texts scale with it.
        Shot{"guide-spotlight-1080x1920",
             "",
             {"--script", kScripts + "/guide-spotlight.json"},
             480,
             "en_US.UTF-8",
             0,
             {1080, 1920}},
        Shot{"guide-spotlight-chinese-1080x1920",
             "",
             {"--script", kScripts + "/guide-spotlight.json"},
             480,
             "zh_CN.UTF-8",
             0,
             {1080, 1920}}),
    [](const ::testing::TestParamInfo<Shot>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
