/*
 * Checks when a guide chain may start and what happens to player input while it waits. Each test
 * calls ToolsMgr and then reads the recording form manager: openings of "FormGuide" carry the
 * step, and the canvas flag tells whether presses are blocked. The last test covers function
 * unlocking.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "GameFixture.h"
#include "services/ToolsMgr.h"

namespace toolstest {
namespace {

class GuideTest : public GameFixture {
protected:
    // Gives 0 when no guide was opened or when it did not get exactly one argument. An argument of
    // another type than int32_t makes any_cast throw.
    int32_t OpenedStep() const {
        const FormParam* param = forms->LastParam("FormGuide");
        return param != nullptr && param->size() == 1 ? std::any_cast<int32_t>(param->front()) : 0;
    }
};

TEST_F(GuideTest, ShowsTheFirstStepAtOnce) {
    EXPECT_TRUE(ToolsMgr::ShowGuide(101, 0.0f));
    EXPECT_EQ(OpenedStep(), 101);
    EXPECT_TRUE(forms->CanvasInputEnabled());
}

TEST_F(GuideTest, Refusals) {
    const struct {
        const char* why;
        std::function<void()> arrange;
        int32_t step;
    } cases[] = {
        {"guide switched off", [] { GameSetting::Current().bShowGuide = false; }, 101},
        {"step already shown", [this] { data().SetGuideDataShowed(101); }, 101},
        {"no such step", [] {}, 9999},
        {"a chain on screen", [this] { forms->bInGuide = true; }, 101},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so settings, record and forms go back to their start first;
        // otherwise one refusal could hide the next.
        GameSetting::Current() = GameSetting{};
        data().InitPlayerData();
        forms->bInGuide = false;
        forms->openings.clear();
        c.arrange();
        EXPECT_FALSE(ToolsMgr::ShowGuide(c.step, 0.0f)) << c.why;
        // The delayed call is tried as well, because a refused guide must not leave input blocked.
        EXPECT_FALSE(ToolsMgr::ShowGuide(c.step, 0.5f)) << c.why;
        EXPECT_EQ(forms->OpenCount("FormGuide"), 0u) << c.why;
        EXPECT_TRUE(forms->CanvasInputEnabled()) << c.why;
    }
}

TEST_F(GuideTest, DelayBlocksPressesUntilTheGuideShows) {
    ASSERT_TRUE(ToolsMgr::ShowGuide(101, 0.5f));
    EXPECT_FALSE(forms->CanvasInputEnabled());
    // 0.0625 is exact in binary, so the sum has no rounding error and the eighth frame lands on
    // 0.5 precisely.
    Frames(7, 0.0625f);  // 0.4375 s
    EXPECT_FALSE(forms->CanvasInputEnabled());
    EXPECT_EQ(forms->OpenCount("FormGuide"), 0u);
    Frames(1, 0.0625f);  // 0.5 s
    EXPECT_TRUE(forms->CanvasInputEnabled());
    EXPECT_EQ(OpenedStep(), 101);
}

TEST_F(GuideTest, AChainAboutToShowRefusesAnother) {
    ASSERT_TRUE(ToolsMgr::ShowGuide(101, 1.0f));
    EXPECT_FALSE(ToolsMgr::ShowGuide(101, 1.0f));
    // Even a different step without delay is refused while the first is pending.
    EXPECT_FALSE(ToolsMgr::ShowGuide(201, 0.0f));
    // 70 frames of 1/60 s are about 1.17 s, past the 1 s delay.
    Frames(70);
    EXPECT_EQ(forms->OpenCount("FormGuide"), 1u);
    EXPECT_EQ(OpenedStep(), 101);
}

TEST_F(GuideTest, FunctionsUnlockByTheCarCountOfTheFirstPark) {
    // Six cars must reach the unlock count of each function in the first list and fall short of
    // those in the second.
    park(1).nCarcountLvl = 6;
    ToolsMgr::CheckFuncUnlock();
    for (eFuncUnlock func : {eFuncUnlock::AllPropLvlupBtn, eFuncUnlock::StationBtn, eFuncUnlock::GarageBtn,
                             eFuncUnlock::EventBtn, eFuncUnlock::MapBtn})
        EXPECT_TRUE(data().IsFuncUnlock(func)) << static_cast<int>(func);
    for (eFuncUnlock func : {eFuncUnlock::Goldx2Btn, eFuncUnlock::TurnTableBtn, eFuncUnlock::RoadBroken,
                             eFuncUnlock::Manager, eFuncUnlock::ExMode})
        EXPECT_FALSE(data().IsFuncUnlock(func)) << static_cast<int>(func);
}

}  // namespace
}  // namespace toolstest
