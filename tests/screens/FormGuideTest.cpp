/*
 * Runs the player guide over the real main form, frame by frame. A test opens the main form,
 * starts a step through ToolsMgr or lets a new player's first redraw ask for it, and then sends
 * taps at screen positions. The taps go through the guide's overlay, so they show what it lets
 * pass and what it blocks. Results are read from the guide form, from the player's record of shown
 * steps and from FormMgr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FormMain.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"
#include "ui/guide/FormGuide.h"

namespace screenstest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FormGuideTest : public ScreenFixture {
protected:
    FormGuideTest() { forms->bGuideForm = true; }
    // The main screen; a new player's first redraw asks for the welcome step after a second.
    void OpenMain(bool bNewPlayer = false) {
        // With step 101 marked as shown, the welcome chain does not start by itself and the test
        // can choose its own step.
        if (!bNewPlayer)
            data().SetGuideDataShowed(101);
        main = FormMgr::Ins().pushForm<FormMain>();
        Frames(1);
    }
    FormGuide* Guide() const { return dynamic_cast<FormGuide*>(forms->mFormGuide); }
    // Runs a step at once and returns the guide form showing it.
    FormGuide* Start(int32_t step) {
        EXPECT_TRUE(ToolsMgr::ShowGuide(step, 0.0f)) << step;
        Frames(1);
        return Guide();
    }
    // 0 stands for a guide form without a step.
    static int32_t StepOf(const FormGuide& guide) { return guide.mGuideConfig ? guide.mGuideConfig->ID : 0; }
    // The division is cut to a whole number of frames and may lose one to rounding; the extra
    // frame makes sure the full time has passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }
    engine::GameObject& MainChild(const std::string& path) { return *main->gameObject().Find(path); }
    // Reads the radius given to the mask's material, the value the hole is drawn with.
    static float Radius(const FormGuide& guide) {
        return guide.goTargetMask->GetComponent<engine::Image>()->materialParameters().at("_Radius").x;
    }

    FormMain* main = nullptr;
};

TEST_F(FormGuideTest, ANewPlayersFirstChainWalksThroughTheCarButtonToItsEnd) {
    OpenMain(true);
    // 0.9 and then 0.2 seconds lie on either side of the one-second delay, so the test sees the
    // state before the guide appears and the state after.
    Seconds(0.9f);
    EXPECT_FALSE(FormMgr::Ins().CanvasInputEnabled())
        << "nothing is pressed while the guide is about to show";
    Seconds(0.2f);
    FormGuide* guide = Guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(FormMgr::Ins().CanvasInputEnabled());
    EXPECT_EQ(StepOf(*guide), 101);
    EXPECT_TRUE(guide->goMask->activeSelf()) << "a step without a target darkens the whole screen";
    EXPECT_FALSE(guide->goTargetMask->activeSelf());
    EXPECT_TRUE(guide->goAnyClickContinue->activeSelf());
    EXPECT_FALSE(guide->mTxtContent->text().empty());
    EXPECT_TRUE(data().IsGuideDataShowed(101));

    Tap({540, 1500});  // anywhere continues
    Seconds(0.1f);
    EXPECT_EQ(StepOf(*guide), 102);
    EXPECT_TRUE(guide->goTargetMask->activeSelf());
    EXPECT_FALSE(guide->goMask->activeSelf());

    // While the spotlight closes in, the car button under it cannot be pressed.
    data().SetGold(1e6);
    const glm::vec2 button = CentreOf(MainChild("BtnCarCount"));
    const int32_t before = data().GetParkPropLvl(1, eParkBaseProp::CarCount);
    // There is gold enough for the level, so an unchanged count can only come from the guide
    // holding the tap back.
    Tap(button);
    EXPECT_EQ(data().GetParkPropLvl(1, eParkBaseProp::CarCount), before);
    EXPECT_EQ(StepOf(*guide), 102);

    // Once the closing time has passed, the same tap at the same place is let through.
    Seconds(FormGuide::kHoleCloseTime);
    Tap(button);  // through the overlay: the real button buys the level and the chain moves on
    EXPECT_EQ(data().GetParkPropLvl(1, eParkBaseProp::CarCount), before + 1);
    Seconds(0.1f);
    EXPECT_EQ(StepOf(*guide), 103);

    Tap({540, 1500});
    Seconds(0.1f);
    EXPECT_FALSE(guide->gameObject().activeSelf());
    EXPECT_FALSE(FormMgr::Ins().IsInGuide());
    EXPECT_FALSE(FormGuide::mIsInGuide);
    // Steps are marked one by one as they are shown, so a finished chain leaves all three marked.
    for (int32_t step : {101, 102, 103})
        EXPECT_TRUE(data().IsGuideDataShowed(step)) << step;
    const auto& events = sdk->events;
    EXPECT_NE(std::find(events.begin(), events.end(), "task task_guide_step=guideID_102"), events.end());
}

TEST_F(FormGuideTest, TheSpotlightClosesInOnItsTargetInReferenceUnitsScaledToTheScreen) {
    OpenMain();
    FormGuide* guide = Start(102);
    ASSERT_EQ(StepOf(*guide), 102);
    const glm::vec2 size = MainChild("BtnCarCount").rectTransform()->size();
    // Checked one frame after the start, while the hole has hardly begun to close.
    EXPECT_GT(Radius(*guide), 1000.0f) << "the hole opens beyond the screen";
    Seconds(FormGuide::kHoleCloseTime);
    // The reference screen is 1080 wide: one canvas unit is one pixel here.
    EXPECT_FLOAT_EQ(Radius(*guide), FormGuide::kHoleMargin + std::max(size.x, size.y) * 0.5f);
    const glm::vec4 centre =
        guide->goTargetMask->GetComponent<engine::Image>()->materialParameters().at("_Center");
    const glm::vec2 expected = CentreOf(MainChild("BtnCarCount"));
    // Half a pixel of tolerance allows for rounding between the canvas and the screen.
    EXPECT_NEAR(centre.x, expected.x, 0.5f);
    EXPECT_NEAR(centre.y, expected.y, 0.5f);
}

TEST_F(FormGuideTest, AStepWhoseTargetCannotBeSetUpEndsTheChainUnmarkedAndLeavesTheGamePlayable) {
    struct Case {
        const char* why;
        int32_t step;
        std::function<void(engine::GameObject& carButton)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"the target form is not open (the garage)", 302, [](engine::GameObject&) {},
         "guide step 302 is not shown: the form FormGarage is not open"},
        {"the target is missing", 102, [](engine::GameObject& button) { button.SetName("BtnCarCountGone"); },
         "guide step 102 is not shown: FormMain has no BtnCarCount"},
        {"the target is hidden", 102, [](engine::GameObject& button) { button.SetActive(false); },
         "is hidden"},
        // Without a button the overlay would hide while the mask blocked every press.
        {"the target is not a button", 102,
         [](engine::GameObject& button) { engine::Destroy(*button.GetComponent<engine::Button>()); },
         "is not a button"},
    };
    OpenMain();
    for (const Case& c : cases) {
        engine::GameObject& carButton = MainChild("BtnCarCount");
        // The button is changed before the guide starts, because the step looks up its target when
        // it is shown. The log capture opens after that and holds only what the start writes.
        c.spoil(carButton);
        Frames(1);
        engine::LogCapture log;
        // Start expects ShowGuide to accept the step even here; the refusal comes when the form
        // tries to set up the target.
        FormGuide* guide = Start(c.step);
        ASSERT_NE(guide, nullptr) << c.why;
        EXPECT_TRUE(log.Contains(c.logged)) << c.why << ": " << ::testing::PrintToString(log.lines());
        EXPECT_FALSE(guide->gameObject().activeSelf()) << c.why;
        EXPECT_FALSE(FormMgr::Ins().IsInGuide()) << c.why;
        EXPECT_FALSE(data().IsGuideDataShowed(c.step))
            << c.why << ": the step comes again at its next trigger";
        EXPECT_TRUE(FormMgr::Ins().CanvasInputEnabled()) << c.why;
        // Restores the name and the visibility for the next case, which finds the button by name.
        // A destroyed Button component is not brought back, so the case that removes it has to
        // stay last.
        carButton.SetName("BtnCarCount");
        carButton.SetActive(true);
    }
    data().SetGuideDataShowed(201);  // past the new player's tap blocker
    Frames(1);
    // The tap proves that no invisible mask is left over the park.
    Tap({800, 900});
    EXPECT_TRUE(park->bCarSpeedUp) << "taps reach the park again";
}

TEST_F(FormGuideTest, TheTextPanelFollowsTheScreensHeight) {
    OpenMain();
    FormGuide* guide = Start(103);  // its text stands at y 200 of a 1920-high screen
    const float y = guide->mTranTipsPanel->transform().localPosition().y;
    EXPECT_FLOAT_EQ(y, 200.0f);
}

TEST_F(FormGuideTest, ASecondChainWaitsWhileOneRuns) {
    OpenMain();
    // Step 103 waits for a tap, so its chain is still running when the second one is requested.
    FormGuide* guide = Start(103);
    EXPECT_FALSE(ToolsMgr::ShowGuide(201, 0.0f));
    EXPECT_EQ(StepOf(*guide), 103);
}

}  // namespace
}  // namespace screenstest
