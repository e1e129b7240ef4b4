/*
 * Opens each reward screen over the same grown park, in two languages, and compares the last frame
 * with a reference picture. Shots pairs every entry of kScreens with both languages, and each pair
 * becomes one test. The test runs the whole game with a beforeDraw hook that waits for the entry's
 * frame, sets up the state and pushes the form. The set-up belongs in the hook because it works on
 * the managers of the running game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "GameRun.h"
#include "GoldenImage.h"
#include "OffscreenWindow.h"
#include "PreparedSave.h"
#include "economy/EconomyTypes.h"
#include "economy/GameDataMgr.h"
#include "park/FlyBonus.h"
#include "screens/ScreenPark.h"
#include "services/Localization.h"
#include "ui/FormMgr.h"

namespace {

// Each reward screen as the player sees it over a grown park, in English and in Chinese: the game
// runs as `parkloop` does and the screen is opened at `openAt` frames, its animation over by the
// last frame.
struct Screen {
    const char* name;
    const char* form;
    // Called when the screen opens, not when the table is built. An empty function means a
    // FormParam without values.
    std::function<FormParam()> arguments;
    std::function<void()> before;  // sets up what the screen shows
    // Counted within the run's 480 frames: opening at 420 leaves frames 420 to 479, one second at
    // 60 frames a second.
    uint64_t openAt = 420;
};

struct Shot {
    Screen screen;
    int32_t language;  // the record's language (SystemLanguage)
    // Goes after the screen's name in both the picture's file name and the test's name; empty for
    // English.
    std::string suffix;
};

// The grown park's record in another language.
std::string GrownParkIn(int32_t language) {
    // Only the language is replaced, so both languages start from the same park.
    auto record =
        nlohmann::json::parse(rendertest::PreparedSaveJson(testsupport::SourceDir(), "park1-grown"));
    record["currentLanguage"] = language;
    return record.dump();
}

// GoogleTest finds this by its parameter type and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.screen.name << shot.suffix;
}

class RewardGolden : public ::testing::TestWithParam<Shot> {};

TEST_P(RewardGolden, LooksAsItsReference) {
    if (!rendertest::OffscreenPlatform())
        GTEST_SKIP();
    const Shot& shot = GetParam();
    rendertest::GameRun run;
    run.frames = 480;
    run.saveJson = GrownParkIn(shot.language);
    run.beforeDraw = [&](engine::Engine&, uint64_t frame) {
        // An exact match, so the form is pushed once and not again on later frames.
        if (frame != shot.screen.openAt)
            return;
        // The set-up goes before the push, so that the form opens on the state it leaves behind.
        if (shot.screen.before)
            shot.screen.before();
        FormMgr::Ins().pushPopForm(shot.screen.form,
                                   shot.screen.arguments ? shot.screen.arguments() : FormParam{});
    };
    ASSERT_EQ(run.Run(), 0) << run.failure;
    EXPECT_EQ(run.lastStats.glErrors, 0);
    const std::string failure =
        rendertest::CompareWithGolden(run.lastFrame, std::string(shot.screen.name) + shot.suffix);
    EXPECT_TRUE(failure.empty()) << failure;
}

// An entry without a last number opens at frame 420; reward-adtask opens at 440 and has 40 frames
// until the picture. The offline reward gets its absence by moving the offline time to two hours
// before the session's start.
const Screen kScreens[] = {
    {"reward-item", "FormGetItem",
     [] {
         return FormParam{eItemType::Gold, 12500.0, true, false};
     },
     nullptr},
    {"reward-flybonus", "FormGetFlyBonus",
     [] {
         return FormParam{eFlyBonusType::Gold_Ad_Large, 30000.0};
     },
     nullptr},
    {"reward-offline", "FormOfflineReward", nullptr,
     [] { GameDataMgr::Ins().SetDtOffline(GameDataMgr::Ins().SessionStart().AddHours(-2.0)); }},
    {"reward-repair", "FormRepair", nullptr,
     [] {
         // Without a current park the state is left alone, and the form is still pushed.
         if (ScreenPark* park = ScreenPark::Current())
             park->EnterBrokenState(true);
     }},
    {"reward-robber", "FormRobberTips", nullptr, nullptr},
    {"reward-decorate", "FormGetDecorate",
     [] {
         return FormParam{int32_t{1}, eDecorateType::Light};
     },
     nullptr},
    {"reward-goldx2", "FormAdGoldx2", nullptr, [] { GameDataMgr::Ins().SetAdGoldx2LookTimes(2); }},
    {"reward-adtask", "FormAdTask", nullptr, [] { GameDataMgr::Ins().SetLookedAdCount(1); }, 440},
    {"reward-wheel", "FormTurnTable", nullptr, nullptr},
};

// Two shots per screen, so nine screens give 18 tests and need 18 reference pictures.
std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    for (const Screen& screen : kScreens) {
        shots.push_back({screen, static_cast<int32_t>(SystemLanguage::English), ""});
        shots.push_back({screen, static_cast<int32_t>(SystemLanguage::ChineseSimplified), "-chinese"});
    }
    return shots;
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardGolden, ::testing::ValuesIn(Shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = std::string(info.param.screen.name) + info.param.suffix;
                             // GoogleTest allows only letters, digits and underscores here, so
                             // reward-item-chinese becomes reward_item_chinese; the picture keeps
                             // its hyphens.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
