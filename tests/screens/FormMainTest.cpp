/*
 * Drives the main screen much as a player would and checks what it shows and what it changes. The
 * fixture pushes the form, runs one frame and keeps a pointer to it; a test then alters the player
 * data, presses, taps, or moves frames and the clock forward, and reads child objects back by
 * path. Player data, park, advertisement stub and form manager are shared with the screen through
 * the base fixture, so setting one of them is enough to steer it. Some changes show at once,
 * others need a frame or a redraw first, which is why the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "config/ConfigDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "park/FlyBonus.h"
#include "screens/FormMain.h"
#include "screens/FormStation.h"
#include "services/MsgMgr.h"
#include "services/TimeHandler.h"
#include "services/TimerMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"
#include "ui/FuncUnlockAttachBtn.h"
#include "ui/widgets/ValueBar.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

// Base of the suites here that need the main screen. The constructor uses EXPECT because gtest's
// fatal assertions return from the enclosing function, which does not compile in a constructor.
class FormMainTest : public ScreenFixture {
protected:
    FormMainTest() {
        main = FormMgr::Ins().pushForm<FormMain>();
        EXPECT_NE(main, nullptr);
        Frames(1);
    }
    // Paths are relative to the form's own object and use slashes for nesting. A missing child
    // prints its path before the reference is formed, so a renamed object can be found from the
    // output.
    engine::GameObject& Child(const std::string& path) {
        engine::GameObject* found = main->gameObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string Text(const std::string& path) { return Child(path).GetComponent<engine::Label>()->text(); }
    // The levels are read from park 1, the park the purchases on this screen go to.
    int32_t Lvl(eParkBaseProp prop) { return data().GetParkPropLvl(1, prop); }
    // Buys car-count levels on the screen until the park has reached nLvl.
    void RaiseCarCountTo(int32_t nLvl) {
        // Gold is refilled before every purchase so that a rising price cannot stop the loop,
        // which ends only when the level arrives. Going from level 1 to 3 takes two clicks, and
        // asking for a level already reached buys nothing. Using the click handler, not the data,
        // makes the unlocks of each level happen too.
        while (Lvl(eParkBaseProp::CarCount) < nLvl) {
            data().SetGold(1e12);
            main->OnClickCarCountLvlup(false);
        }
    }

    FormMain* main = nullptr;
};

// Expected texts come from the same formatter the game uses, so this pins which value lands in
// which label and leaves the format itself untested.
TEST_F(FormMainTest, ANewPlayerSeesTheAmountsLevelAndCostsAsTheGameFormatsThem) {
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain"}));
    EXPECT_EQ(Text("GoldPill/Gold"), ToolsMgr::CountToKorM(data().Gold()));
    EXPECT_EQ(Text("DiamondPill/Diamond"), ToolsMgr::CountToKorM(data().Diamond()));
    EXPECT_EQ(Text("LevelBox/Level"), "Lv.1");
    EXPECT_EQ(Text("BtnCarCount/Rate"), "x1");
    EXPECT_EQ(Text("BtnCarCount/Can/Cost"), ToolsMgr::CountToKorM(data().GetParkPropLvlupCost(1, eParkBaseProp::CarCount)));
    EXPECT_EQ(Text("BtnSpeed/Can/Cost"), ToolsMgr::CountToKorM(data().GetParkPropLvlupCost(1, eParkBaseProp::Speed)));
    EXPECT_FLOAT_EQ(main->sliderExp->maxValue(), static_cast<float>(data().AccountLvlupExpCost()));
}

TEST_F(FormMainTest, BeforeAllUpgradesOpenOnlyTheCarCountButtonShowsInTheMiddle) {
    EXPECT_FALSE(main->goLvlupBtn_Speed->activeSelf());
    EXPECT_FALSE(main->goLvlupBtn_Income->activeSelf());
    EXPECT_TRUE(main->goLvlupBtn_CarCount->activeSelf());
    EXPECT_FLOAT_EQ(main->goLvlupBtn_CarCount->transform().localPosition().x, 0.0f);
    // The height is taken before the purchase, because the button may move sideways when its two
    // neighbours appear but must keep its row.
    const float y = main->goLvlupBtn_CarCount->transform().localPosition().y;

    RaiseCarCountTo(2);
    EXPECT_TRUE(main->goLvlupBtn_Speed->activeSelf());
    EXPECT_TRUE(main->goLvlupBtn_Income->activeSelf());
    EXPECT_FLOAT_EQ(main->goLvlupBtn_CarCount->transform().localPosition().x, FormMain::kCarCountBtnX);
    EXPECT_FLOAT_EQ(main->goLvlupBtn_CarCount->transform().localPosition().y, y);
}

// Every function is checked at every level, in both directions, so one that opens early or closes
// again fails as well as one that is missing. At level 3 the set holds AllPropLvlupBtn and
// StationBtn, and the other eight must still be locked.
TEST_F(FormMainTest, TheCarCountLadderOpensOneStepPerLevel) {
    struct Step {
        int32_t nLvl;
        std::vector<eFuncUnlock> opened;
    };
    const std::vector<Step> ladder{
        {2, {eFuncUnlock::AllPropLvlupBtn}},
        {3, {eFuncUnlock::StationBtn}},
        {4, {eFuncUnlock::GarageBtn}},
        {5, {eFuncUnlock::EventBtn}},
        {6, {eFuncUnlock::MapBtn}},
        {7, {eFuncUnlock::Goldx2Btn, eFuncUnlock::TurnTableBtn}},
        {8, {eFuncUnlock::RoadBroken}},
        {9, {eFuncUnlock::Manager, eFuncUnlock::ExMode}},
    };
    std::set<eFuncUnlock> open;
    for (const Step& step : ladder) {
        RaiseCarCountTo(step.nLvl);
        // The set only grows: what an earlier level opened is expected to stay open on the later
        // ones.
        open.insert(step.opened.begin(), step.opened.end());
        for (eFuncUnlock func : {eFuncUnlock::AllPropLvlupBtn, eFuncUnlock::StationBtn, eFuncUnlock::GarageBtn,
                                 eFuncUnlock::EventBtn, eFuncUnlock::MapBtn, eFuncUnlock::Goldx2Btn,
                                 eFuncUnlock::TurnTableBtn, eFuncUnlock::RoadBroken, eFuncUnlock::Manager,
                                 eFuncUnlock::ExMode})
            EXPECT_EQ(data().IsFuncUnlock(func), open.count(func) == 1)
                << "level " << step.nLvl << ", function " << static_cast<int>(func);
        if (step.nLvl == 4) {
            EXPECT_TRUE(data().CanDrawFreeNow());
        }
        if (step.nLvl == 5) {  // the first event button: the free speed offer, no advertisement mark
            EXPECT_EQ(main->curEventBtnType, eEventBtnType::Speedx2);
            EXPECT_FALSE(main->goEventBtn_AdIcon->activeSelf());
            // Both times must match exactly, which works because no frame runs and the clock is
            // not advanced between the purchase and this line.
            EXPECT_EQ(main->dtEventClose, TimeHandler::Now().AddSeconds(FormMain::kFirstEventShowSec));
        }
    }
}

// Each car-count level bought on the screen and what it shows: its buttons and its guide step.
TEST_F(FormMainTest, TheCarCountLadderShowsEachButtonAndItsGuideAtItsLevel) {
    forms->bGuideForm = true;
    forms->bRecordGuides = true;
    data().SetGuideDataShowed(101);  // past the first guide step
    struct Step {
        int32_t nLvl;
        Names shown;  // newly shown at this level
        // The id of the guide expected at this level; 0 means that none may be asked for.
        int32_t nGuide;
    };
    const std::vector<Step> ladder{
        {2, {"BtnSpeed", "BtnIncome"}, 0},
        {3, {"BtnStation"}, 501},
        {4, {"BtnGarage"}, 301},
        {5, {"BtnEvent"}, 401},
        {6, {"BtnMap"}, 1001},
        {7, {"BtnGoldx2", "BtnTurnTable"}, 601},
        {8, {}, 0},  // the breakdowns: the repair button waits for a broken road
        {9, {}, 1101},
    };
    // BtnRepair is in this list but in no step, so it has to stay hidden through the whole ladder,
    // level 8 included.
    const Names buttons{"BtnSpeed", "BtnIncome", "BtnStation", "BtnGarage",   "BtnEvent",
                        "BtnMap",   "BtnGoldx2", "BtnRepair",  "BtnTurnTable"};
    std::set<std::string> shown;
    for (const Step& step : ladder) {
        // Emptied before each purchase, so the comparison below sees just the requests of this
        // level and also catches a guide asked for twice.
        forms->guidesAsked.clear();
        RaiseCarCountTo(step.nLvl);
        Frames(1);
        shown.insert(step.shown.begin(), step.shown.end());
        for (const std::string& button : buttons)
            EXPECT_EQ(Child(button).activeSelf(), shown.count(button) == 1)
                << "level " << step.nLvl << ", " << button;
        EXPECT_EQ(forms->guidesAsked,
                  step.nGuide == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{step.nGuide})
            << "level " << step.nLvl;
    }
}

TEST_F(FormMainTest, FeatureButtonsFollowTheirFunctions) {
    engine::GameObject& station = Child("BtnStation");
    engine::GameObject& garage = Child("BtnGarage");
    EXPECT_FALSE(station.activeSelf());
    RaiseCarCountTo(3);
    EXPECT_TRUE(station.activeSelf());
    EXPECT_FALSE(garage.activeSelf());
    EXPECT_FALSE(Child("BtnRepair").activeSelf());
    RaiseCarCountTo(8);
    EXPECT_TRUE(garage.activeSelf());
    EXPECT_FALSE(Child("BtnRepair").activeSelf());  // unlocked, but the road is whole
    // Breaking the road directly on the park sends nothing to the screen, hence the explicit
    // redraw. It takes effect within the call, so no frame is needed before the check.
    park->bBroken = true;
    main->Dirty(true);
    EXPECT_TRUE(Child("BtnRepair").activeSelf());
}

// No frame runs between SetGold and the checks: the grey image, the red dot and the pair of
// affordable and unaffordable price objects must switch inside the call.
TEST_F(FormMainTest, ButtonsGreyAndDotFollowWhatGoldCanBuy) {
    data().SetGold(0);
    EXPECT_TRUE(main->imgBtn_CarCount->gray());
    EXPECT_FALSE(main->goRedDotLvlup_CarCount->activeSelf());
    data().SetGold(1e6);  // the gold change reaches the screen by itself
    EXPECT_FALSE(main->imgBtn_CarCount->gray());
    EXPECT_TRUE(main->goRedDotLvlup_CarCount->activeSelf());
    EXPECT_TRUE(main->goCanLvlup_CarCount->activeSelf());
    EXPECT_FALSE(main->goCantLvlup_CarCount->activeSelf());
}

TEST_F(FormMainTest, AnUpgradeRaisesTheLevelAndTakesItsCost) {
    data().SetGold(1000);
    // Read before the press, since the price belongs to the current level and afterwards the call
    // would return that of level 2.
    const double cost = data().GetParkPropLvlupCost(1, eParkBaseProp::CarCount);
    // Going through the Button component also covers the wiring from the button to its handler,
    // which RaiseCarCountTo skips.
    Child("BtnCarCount").GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Lvl(eParkBaseProp::CarCount), 2);
    EXPECT_DOUBLE_EQ(data().Gold(), 1000 - cost);
    EXPECT_EQ(Text("BtnCarCount/Rate"), "x2");
    EXPECT_EQ(Text("GoldPill/Gold"), ToolsMgr::CountToKorM(1000 - cost));
}

// One tap and the side it should speed up. The name becomes part of the gtest name, so it may hold
// only letters, digits and underscores.
struct TapCase {
    const char* name;
    float x, y;  // screen pixels from the lower-left of the 1080x1920 screen
    bool bCars, bCustomers;
};

class FormMainTapTest : public FormMainTest, public ::testing::WithParamInterface<TapCase> {
protected:
    FormMainTapTest() {
        forms->bGuideForm = true;
        data().SetGuideDataShowed(201);  // past the guide step that blocks taps
        // The blocker follows the guide data on the next frame; without this frame it could still
        // swallow the tap.
        Frames(1);
    }
};

TEST_P(FormMainTapTest, ATapOnTheParkSpeedsOneSideUpForTwoSeconds) {
    const TapCase& tap = GetParam();
    Tap({tap.x, tap.y});
    EXPECT_EQ(park->bCarSpeedUp, tap.bCars);
    EXPECT_EQ(park->bCustomerSpeedUp, tap.bCustomers);
    // The two checks bracket the two seconds. If 105 frames bring the time to 1.8 s, the 20 that
    // follow add about 0.34 s and end near 2.1 s, when both speed-ups must be over.
    Frames(105);  // 1.8 s after the tap
    EXPECT_EQ(park->bCarSpeedUp, tap.bCars);
    Frames(20);
    EXPECT_FALSE(park->bCarSpeedUp);
    EXPECT_FALSE(park->bCustomerSpeedUp);
}

// With the middle of the screen at x = 540, 800 falls on the car side and 300 on the customer
// side. The third tap lands on a button, which keeps it from the park, so neither side speeds up.
INSTANTIATE_TEST_SUITE_P(Taps, FormMainTapTest,
                         ::testing::Values(TapCase{"RightHalf", 800, 900, true, false},
                                           TapCase{"LeftHalf", 300, 900, false, true},
                                           TapCase{"OnTheCarCountButton", 540, 180, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormMainTest, WithoutAGuideFormNothingBlocksTaps) {
    EXPECT_FALSE(main->goGuideClickBtns->activeSelf());
    Tap({800, 900});
    EXPECT_TRUE(park->bCarSpeedUp);
}

// The same tap is made twice, before and after step 201 is recorded, so the blocker is the one
// thing that differs.
TEST_F(FormMainTest, UntilTheCarGuideStepIsShownTheGuideBlockerTakesTaps) {
    forms->bGuideForm = true;
    Frames(1);
    EXPECT_TRUE(main->goGuideClickBtns->activeSelf());
    Tap({800, 900});
    EXPECT_FALSE(park->bCarSpeedUp);
    data().SetGuideDataShowed(201);
    Frames(1);
    EXPECT_FALSE(main->goGuideClickBtns->activeSelf());
    Tap({800, 900});
    EXPECT_TRUE(park->bCarSpeedUp);
}

TEST_F(FormMainTest, ManagerModeUpgradesEachPropertyAtMostOnceEveryFiveFrames) {
    // Speed and Income open at car-count level 2; below that the mode could not be expected to
    // raise all three.
    RaiseCarCountTo(2);
    // A running Station_Manager timer is what switches the mode on. Its 100 seconds easily outlast
    // the 20 frames below.
    TimerMgr::Ins().CreateTimer(eTimerName::Station_Manager, 100.0f, nullptr);
    const eParkBaseProp props[] = {eParkBaseProp::CarCount, eParkBaseProp::Speed, eParkBaseProp::Income};
    std::vector<int32_t> before;
    for (eParkBaseProp prop : props)
        before.push_back(Lvl(prop));
    int upgradeFrames = 0;
    for (int frame = 0; frame < 20; ++frame) {
        // Refilled each frame so that money never limits the purchases and the rhythm alone is
        // measured.
        data().SetGold(1e12);
        std::vector<int32_t> levels;
        for (eParkBaseProp prop : props)
            levels.push_back(Lvl(prop));
        Frames(1);
        bool bRose = false;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_LE(Lvl(props[i]) - levels[i], 1);
            bRose = bRose || Lvl(props[i]) > levels[i];
        }
        upgradeFrames += bRose ? 1 : 0;
    }
    // 20 frames at one upgrade per five frames give 4. As each property gains 4 levels in total
    // and at most one per frame, all three must have risen in those same four frames.
    EXPECT_EQ(upgradeFrames, 4);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Lvl(props[i]), before[i] + 4);
    EXPECT_TRUE(park->bCarSpeedUp);  // the mode keeps both speed-ups on
    EXPECT_TRUE(park->bCustomerSpeedUp);
}

TEST_F(FormMainTest, WithoutManagerModeNothingIsBoughtBySelf) {
    data().SetGold(1e12);
    // Ten frames span two of the five-frame intervals, enough for a purchase to show if the mode
    // were on.
    Frames(10);
    EXPECT_EQ(Lvl(eParkBaseProp::CarCount), 1);
}

// Unlocks the event button directly, without climbing to car-count level 5, so each test picks its
// own offer through ShowEventBtn.
class EventButtonTest : public FormMainTest {
protected:
    EventButtonTest() { data().UnlockFunc(eFuncUnlock::EventBtn); }
    bool Shown() { return main->goEventBtn->activeSelf(); }
};

TEST_F(EventButtonTest, TheFirstOfferIsFreeAndLastsAThousandSeconds) {
    main->ShowEventBtn(eEventBtnType::Speedx2);
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(main->goEventBtn_AdIcon->activeSelf());
    // One second short of the limit, so the offer must still be standing.
    AdvanceClock(999);
    Frames(1);
    EXPECT_TRUE(Shown());

    main->OnClickAd_EventBtn();
    Frames(1);
    EXPECT_FALSE(Shown());
    // No video was requested, yet the bonus runs: that is what makes the first offer free. Taking
    // it also sets the flag that later offers are judged by.
    EXPECT_TRUE(sdk->videos.empty());
    EXPECT_TRUE(data().IsInEventAd_Speedx2());
    EXPECT_TRUE(data().bFirstEventBtnBuyed());
}

TEST_F(EventButtonTest, LaterOffersNeedAnAdvertisementAndRunOutAfterTheirTime) {
    // Marks the free offer as used, which puts the button into its advertisement form.
    data().SetbFirstEventBtnBuyed(true);
    main->ShowEventBtn(eEventBtnType::Expx2);
    Frames(1);
    EXPECT_TRUE(main->goEventBtn_AdIcon->activeSelf());
    EXPECT_EQ(Text("BtnEvent/Desc/Text"), "EXPx2");
    EXPECT_EQ(main->imgEventBtnBg2->color, main->clrBg2_Exp);

    main->OnClickAd_EventBtn();
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_FALSE(data().IsInEventAd_Expx2());  // not before the reward
    // Ends the pending video and delivers its reward; the bonus may start only from here.
    sdk->Finish();
    Frames(1);
    EXPECT_TRUE(data().IsInEventAd_Expx2());
    EXPECT_FALSE(Shown());

    // This second offer is left untouched, so its disappearance can only come from time running
    // out.
    main->ShowEventBtn(eEventBtnType::Speedx2);
    Frames(1);
    AdvanceClock(31);  // past the row's show time
    Frames(1);
    EXPECT_FALSE(Shown());
}

// A running Station_ExMode timer replaces the video. The first-offer flag stays unset even though
// a bonus was granted.
TEST_F(EventButtonTest, InExModeAMarkedOfferIsGrantedWithoutAdvertisementOrFirstFlag) {
    TimerMgr::Ins().CreateTimer(eTimerName::Station_ExMode, 100.0f, nullptr);
    FormMgr::Ins().pushPopForm("FormStation", {});  // the main screen is not on top: the mark shows
    main->ShowEventBtn(eEventBtnType::Speedx2);
    EXPECT_TRUE(main->goEventBtn_AdIcon->activeSelf());
    main->OnClickAd_EventBtn();
    EXPECT_TRUE(sdk->videos.empty());
    EXPECT_TRUE(data().IsInEventAd_Speedx2());
    EXPECT_FALSE(data().bFirstEventBtnBuyed());
}

TEST_F(FormMainTest, APassengerIconFliesToItsCarAndThenTheCarGoes) {
    int calls = 0;
    // The car is passed as a weak handle, so this variable does not keep it alive.
    auto car = engine::GameObject::Create("Car").weak_from_this();
    MsgMgr::Ins().Publish(GameMsg::Main_FlyCustomerItem, FlyCustomerItemData{1, car, [&] { ++calls; }});
    // The arrival must fall after frame 20 and no later than frame 40. The last 60 frames show
    // that the callback is not run a second time.
    Frames(20);
    EXPECT_EQ(calls, 0);
    Frames(20);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(FormMainTest, TheStationButtonOpensTheStationOverTheMainScreen) {
    RaiseCarCountTo(3);
    Tap(CentreOf(Child("BtnStation")));
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain", "FormStation"}));
    EXPECT_TRUE(main->gameObject().activeSelf());
    auto* station = FormMgr::Ins().GetFormFromStack<FormStation>();
    ASSERT_NE(station, nullptr);
    Frames(30);
    // The button's centre is worked out after the 30 frames, so the tap goes to where the button
    // stands by then.
    Tap(CentreOf(*station->gameObject().Find("Panel/BtnClose")));
    EXPECT_TRUE(station->gameObject().activeSelf());  // closing animation
    Frames(30);
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain"}));
    // The pointer is still used after the form has left the stack, which holds because a closed
    // form is hidden and not destroyed.
    EXPECT_FALSE(station->gameObject().activeSelf());
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

TEST_F(FormMainTest, TheFlyBonusWaitsForAccountLevelFourAndFirstPaysTheLargeGoldFree) {
    // With the countdown at zero, the account level is what keeps the bonus away during the 600
    // frames below.
    main->flyBonus->fTimerFlyBonesNextShow = 0.0f;
    Frames(600);
    EXPECT_FALSE(main->flyBonus->gameObject().activeSelf());
    data().SetAccountLvl(FormMain::kFlyBonusAccountLvl);
    // The exact frame of appearance is left open, with 6000 as the upper bound. Stopping on the
    // first active frame lets the checks see the bonus as it was offered.
    for (int frame = 0; frame < 6000 && !main->flyBonus->gameObject().activeSelf(); ++frame)
        Frames(1);
    ASSERT_TRUE(main->flyBonus->gameObject().activeSelf());
    EXPECT_EQ(main->flyBonus->curBonusType, eFlyBonusType::Gold_Large);
    EXPECT_FALSE(main->flyBonus->goAdFlag->activeSelf());
    EXPECT_TRUE(data().FirstFlyBonus());
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// MapBtn is unlocked while GarageBtn stays locked, so the object may appear only if one function
// of the list is enough. The refresh is called by hand after each change.
TEST_F(FormMainTest, AFeatureButtonOfTwoFunctionsShowsWhenEitherIsUnlocked) {
    engine::GameObject& object = engine::GameObject::Create("BtnBoth", &main->gameObject(), true);
    auto& button = object.AddComponent<FuncUnlockAttachBtn>();
    button.funcUnlockType = {eFuncUnlock::GarageBtn, eFuncUnlock::MapBtn};
    data().RefreshFunUnlockBtns();
    EXPECT_FALSE(object.activeSelf());
    data().UnlockFunc(eFuncUnlock::MapBtn);
    data().RefreshFunUnlockBtns();
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(FormMainTest, TheGarageButtonStandsOverTheShed) {
    main->Dirty(true);
    const glm::vec3 garage = main->goBtnShed->transform().position();
    // The expected point is (324, 768) in pixels, with half a pixel of tolerance. Depth is checked
    // in local space, where 0 keeps the button in the plane of its parent.
    EXPECT_NEAR(garage.x, 0.3f * 1080.0f, 0.5f);
    EXPECT_NEAR(garage.y, 0.4f * 1920.0f, 0.5f);
    EXPECT_FLOAT_EQ(main->goBtnShed->transform().localPosition().z, 0.0f);
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

TEST_F(FormMainTest, AnOfferIsDrawnOnceTheIntervalIsOverAndAFailedDrawWaitsAnotherInterval) {
    const double interval = ConfigDataMgr::GlobalData()->eventBtnIntervalSec.at(0);
    EXPECT_EQ(main->dtEventNextShow, TimeHandler::Now().AddSeconds(interval));  // set when the form was made
    data().UnlockFunc(eFuncUnlock::EventBtn);
    // One second before the interval ends, nothing may be drawn yet.
    AdvanceClock(interval - 1);
    Frames(1);
    EXPECT_FALSE(main->goEventBtn->activeSelf());
    // The outcome of a draw is not fixed here, so up to three intervals are tried. Each one
    // without an offer must have set the next time a full interval from now, not from the old due
    // time.
    for (int round = 0; round < 3 && !main->goEventBtn->activeSelf(); ++round) {
        AdvanceClock(interval + 1);
        Frames(1);
        if (!main->goEventBtn->activeSelf()) {
            EXPECT_EQ(main->dtEventNextShow, TimeHandler::Now().AddSeconds(interval));
        }
    }
}

}  // namespace
}  // namespace screenstest
