/*
 * Tests the station pop-up, its four panels and the purchases made in them, with the main screen
 * below it on the stack. The fixture opens both forms and then counts the Update_Main messages, by
 * which a purchase tells the main screen to refresh. Tests prepare gold, diamonds or account
 * level, press a button or call a handler, and compare levels, labels, timers and the form stack.
 * Several purchases close the station, so the stored pointer is fetched again whenever the form is
 * reopened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "config/ConfigDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FormMain.h"
#include "screens/FormStation.h"
#include "services/MsgMgr.h"
#include "services/TimerMgr.h"
#include "ui/FormMgr.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TabGroup.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

class FormStationTest : public ScreenFixture {
protected:
    FormStationTest() {
        FormMgr::Ins().pushForm<FormMain>();
        station = FormMgr::Ins().pushPopForm<FormStation>();
        EXPECT_NE(station, nullptr);
        Frames(1);
        // Subscribed after the forms are open, so the count starts at zero and holds just the
        // messages a test causes.
        updates = MsgMgr::Ins().Subscribe(GameMsg::Update_Main, [this] { ++mainUpdates; });
    }
    engine::GameObject& Child(const std::string& path) {
        engine::GameObject* found = station->gameObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string Text(engine::GameObject* object) { return object->GetComponent<engine::Label>()->text(); }
    // True only when the object and all its parents are on, so a label inside a hidden panel
    // counts as not shown.
    bool Shown(engine::GameObject* object) { return object->activeInHierarchy(); }
    void Press(const std::string& path) { Child(path).GetComponent<engine::Button>()->Press(); }
    // The index picks the tab and its panel alike; the frame lets the switch take effect.
    void OpenPanel(int index) {
        station->tabGroup->SwitchTab(index);
        Frames(1);
    }
    int32_t Lvl(eParkBaseProp prop) { return data().GetParkPropLvl(1, prop); }
    const GlobalConfigData& global() { return *ConfigDataMgr::GlobalData(); }

    FormStation* station = nullptr;
    int mainUpdates = 0;
    engine::Subscription updates;
};

TEST_F(FormStationTest, OnlyTheChosenPanelShowsAndTheModeTabsWaitForTheirFunctions) {
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain", "FormStation"}));
    EXPECT_TRUE(Shown(station->listPanels[0]));
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(Shown(station->listPanels[i]));
    EXPECT_FALSE(Child("TabManager").activeSelf());
    EXPECT_FALSE(Child("TabExMode").activeSelf());

    data().UnlockFunc(eFuncUnlock::Manager);
    data().UnlockFunc(eFuncUnlock::ExMode);
    // Unlocking changes the data alone; the tabs appear with this redraw.
    station->Dirty(true);
    EXPECT_TRUE(Child("TabManager").activeSelf());
    EXPECT_TRUE(Child("TabExMode").activeSelf());

    // The oversea setting wins over the unlock: the ExMode tab goes away although its function is
    // still open.
    GameSetting::Current().bOversea = true;
    station->Dirty(true);
    EXPECT_FALSE(Child("TabExMode").activeSelf());

    OpenPanel(FormStation::kManagerPanel);
    EXPECT_TRUE(Shown(station->listPanels[2]));
    EXPECT_FALSE(Shown(station->listPanels[0]));
    EXPECT_FALSE(Child("BtnLvlup_Station").activeSelf());  // the station row's button goes with its panel
    EXPECT_TRUE(Child("BtnBuyManager").activeSelf());
}

TEST_F(FormStationTest, ThePanelShownSurvivesClosingAndReopening) {
    OpenPanel(FormStation::kDecoratePanel);
    FormMgr::Ins().PopForm();
    station = FormMgr::Ins().pushPopForm<FormStation>();
    // Checked without running a frame, so the remembered panel must be in place as soon as the
    // form opens.
    EXPECT_EQ(station->nCurPanelIndex, FormStation::kDecoratePanel);
    EXPECT_TRUE(Shown(station->listPanels[1]));
}

TEST_F(FormStationTest, StationPurchasesRaiseTheRowAndTellThePark) {
    const ParkConfigData& config = *ConfigDataMgr::Ins().getParkConfigData(1);
    // The shown rate grows by one per level from the configured base: level 1 shows the base, with
    // base + 1 as the next value, and after one purchase base + 1 becomes the current one.
    EXPECT_EQ(Text(station->listTxtRate[0]), std::to_string(config.baseStationCustomerMaxCount));
    EXPECT_EQ(Text(station->listTxtNextRate[0]), std::to_string(config.baseStationCustomerMaxCount + 1));
    data().SetGold(0);
    EXPECT_TRUE(station->listImgBtnBg[0]->GetComponent<engine::Image>()->gray());

    data().SetGold(1e9);
    EXPECT_FALSE(station->listImgBtnBg[0]->GetComponent<engine::Image>()->gray());  // the gold change regreys
    Press("BtnLvlup_Station");
    EXPECT_EQ(Lvl(eParkBaseProp::Station), 2);
    // Buying a station level must reach the park exactly once.
    EXPECT_EQ(park->stationEntries, 1);
    EXPECT_EQ(Text(station->listTxtRate[0]), std::to_string(config.baseStationCustomerMaxCount + 1));
    EXPECT_EQ(mainUpdates, 1);

    int customerMsgs = 0;
    auto sub = MsgMgr::Ins().Subscribe<int32_t>(GameMsg::Park_Lvluped_Customer, [&](const int32_t& id) {
        EXPECT_EQ(id, 1);
        ++customerMsgs;
    });
    Press("Panel/PanelStation/BtnLvlup_Customer");
    Press("Panel/PanelStation/BtnLvlup_Queue");
    // Two purchases but one message: the queue upgrade must not send the customer one. The message
    // carries the id of the park, here 1.
    EXPECT_EQ(customerMsgs, 1);
    EXPECT_EQ(Lvl(eParkBaseProp::Customer), 2);
    EXPECT_EQ(Lvl(eParkBaseProp::Queue), 2);
    // One update from the station row and one each from customer and queue.
    EXPECT_EQ(mainUpdates, 3);
}

TEST_F(FormStationTest, WithoutGoldAPurchaseChangesNothing) {
    data().SetGold(0);
    Press("BtnLvlup_Station");
    EXPECT_EQ(Lvl(eParkBaseProp::Station), 1);
    EXPECT_EQ(park->stationEntries, 0);
    // A refused purchase must not send a refresh either.
    EXPECT_EQ(mainUpdates, 0);
}

TEST_F(FormStationTest, GoldChangesRegreyTheButtonsOnlyWhileTheFormIsOpen) {
    data().SetGold(0);
    EXPECT_TRUE(station->listImgBtnBg[0]->GetComponent<engine::Image>()->gray());
    FormMgr::Ins().PopForm();
    data().SetGold(1e9);
    // The money would now be enough, yet the button keeps the grey it had when the form closed,
    // because a closed form does not react to gold. The object outlives the pop, so it can still
    // be read.
    EXPECT_TRUE(station->listImgBtnBg[0]->GetComponent<engine::Image>()->gray());
}

// One timed mode: the panel to open, the timer that measures it and the path of its buy button.
struct ModeCase {
    const char* name;
    int panel;
    eTimerName timer;
    const char* buyButton;
};

class ModePurchaseTest : public FormStationTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void Buy() { Press(GetParam().buyButton); }
    // The timer tells the two modes apart, and picks the matching price here and the matching
    // duration below.
    int32_t Cost() {
        return GetParam().timer == eTimerName::Station_Manager ? global().managerCostDiamond : global().exmodeCostDiamond;
    }
    float AddSec() {
        // The configuration holds minutes and the timer counts seconds, so 10 minutes would become
        // 600.
        return 60.0f * static_cast<float>(GetParam().timer == eTimerName::Station_Manager ? global().managerAddMin
                                                                                           : global().exmodeAddMin);
    }
};

TEST_P(ModePurchaseTest, TheFirstPurchaseIsAFreeTrialAndLaterOnesAddTimeForDiamonds) {
    data().UnlockFunc(eFuncUnlock::Manager);
    data().UnlockFunc(eFuncUnlock::ExMode);
    OpenPanel(GetParam().panel);
    data().SetDiamond(0);
    Buy();
    // Granted with no diamonds at all. No frame has run since the purchase, so the full trial time
    // is still there to compare.
    EXPECT_FLOAT_EQ(TimerMgr::Ins().GetTimerRemainTime(GetParam().timer), FormStation::fFreeTime);
    EXPECT_EQ(mainUpdates, 1);

    Buy();  // no diamonds now: nothing
    EXPECT_FLOAT_EQ(TimerMgr::Ins().GetTimerRemainTime(GetParam().timer), FormStation::fFreeTime);

    // Lets the timer run down a little. A purchase that restarted the time would then differ from
    // one that adds to the remainder, which is what is expected.
    Frames(60);
    const float remain = TimerMgr::Ins().GetTimerRemainTime(GetParam().timer);
    // Five more than the price, so exactly five must be left.
    data().SetDiamond(Cost() + 5);
    Buy();
    EXPECT_NEAR(TimerMgr::Ins().GetTimerRemainTime(GetParam().timer), remain + AddSec(), 1e-3);
    EXPECT_DOUBLE_EQ(data().Diamond(), 5);
    // Fatal on purpose: calling back() on an empty list would be undefined.
    ASSERT_FALSE(sdk->events.empty());
    EXPECT_NE(sdk->events.back().find("Cost_Buy"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModePurchaseTest,
                         ::testing::Values(ModeCase{"Manager", FormStation::kManagerPanel, eTimerName::Station_Manager,
                                                    "BtnBuyManager"},
                                           ModeCase{"ExMode", FormStation::kExModePanel, eTimerName::Station_ExMode,
                                                    "Panel/PanelExMode/BtnBuyExMode"}),
                         [](const auto& info) { return std::string(info.param.name); });

class DecorationPanelTest : public FormStationTest {
protected:
    DecorationPanelTest() { OpenPanel(FormStation::kDecoratePanel); }
    // The per-decoration lists of the form are indexed by the enum's value.
    size_t Of(eDecorateType type) { return static_cast<size_t>(type); }
};

TEST_F(DecorationPanelTest, AStepThatUnlocksClosesTheStationAndAnOrdinaryStepKeepsItOpen) {
    const eDecorateType type = eDecorateType::SpeedUpArea;
    // Account level 20 is meant to be enough for the first step; the two assertions below confirm
    // that before anything is clicked.
    data().SetAccountLvl(20);
    station->Dirty(true);
    ASSERT_TRUE(data().IsParkDecorateCanLvlup(1, type));
    ASSERT_FALSE(data().IsParkDecorateUnlock(1, type));
    station->OnClickDecoLvlup(type, false);
    EXPECT_TRUE(data().IsParkDecorateUnlock(1, type));
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain", "FormGetDecorate"}));
    // Removes the card by name, so the station is opened again directly over the main screen.
    FormMgr::Ins().PopForm("FormGetDecorate");

    station = FormMgr::Ins().pushPopForm<FormStation>();
    // Whether an ordinary step follows depends on the configuration, so this half runs only when
    // one is available at this account level.
    if (data().IsParkDecorateCanLvlup(1, type) && !data().IsParkDecorateCanAdvance(1, type)) {
        const int32_t before = data().GetParkDecorateLvl(1, type);
        station->OnClickDecoLvlup(type, false);
        EXPECT_EQ(data().GetParkDecorateLvl(1, type), before + 1);
        EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain", "FormStation"}));
    }
}

TEST_F(DecorationPanelTest, AnAdvanceStepOpensTheGetDecorationCardAndClosesTheStation) {
    const eDecorateType type = eDecorateType::Cup;
    data().SetAccountLvl(20);
    while (!data().IsParkDecorateCanAdvance(1, type)) {
        // Ends the test if no further step can be bought; otherwise the loop could go on forever.
        ASSERT_TRUE(data().IsParkDecorateCanLvlup(1, type));
        station->OnClickDecoLvlup(type, false);
        station = FormMgr::Ins().pushPopForm<FormStation>();  // a first step closes the station
    }
    Frames(1);
    // Drops the requests made while climbing, so that the one counted below belongs to the advance
    // step.
    forms->popUpsAsked.clear();
    station->OnClickDecoLvlup(type, false);
    ASSERT_EQ(forms->popUpsAsked.size(), 1u);
    const TestFormMgr::Request& card = forms->popUpsAsked.front();
    EXPECT_EQ(card.strFormName, "FormGetDecorate");
    ASSERT_EQ(card.param.size(), 2u);
    // any_cast needs the exact stored type and throws otherwise, so this also fixes the card's
    // contract: an int32_t park id first, then the decoration type.
    EXPECT_EQ(std::any_cast<int32_t>(card.param[0]), 1);
    EXPECT_EQ(std::any_cast<eDecorateType>(card.param[1]), type);
    EXPECT_FALSE(FormMgr::Ins().IsFormActive("FormStation"));
}

TEST_F(DecorationPanelTest, ALevelUpButtonStandsAloneWithoutStaleRequirementLabels) {
    const size_t i = Of(eDecorateType::Light);
    // Locked: the requirement shows.
    station->Dirty(true);
    // Checked only if a requirement exists and is not yet met, as the configuration may allow the
    // first step from the start.
    if (data().GetParkDecorateNextLvlupAccountLvl(1, eDecorateType::Light) != 0 &&
        !data().IsParkDecorateCanLvlup(1, eDecorateType::Light)) {
        EXPECT_TRUE(Shown(station->listTxtAccountToLvlup_Deco_Lvl[i]));
        EXPECT_TRUE(Shown(station->listGoLock_Deco[i]));
    }
    data().SetAccountLvl(20);
    station->Dirty(true);
    ASSERT_TRUE(data().IsParkDecorateCanLvlup(1, eDecorateType::Light));
    // Once the step can be bought, the button must be alone: lock, requirement texts and
    // full-level text all have to be gone, whatever the earlier redraw had shown.
    EXPECT_TRUE(Shown(station->listGoLvlup_Deco[i]));
    EXPECT_FALSE(Shown(station->listGoLock_Deco[i]));
    EXPECT_FALSE(Shown(station->listTxtAccountToLvlup_Deco_Lvl[i]));
    EXPECT_FALSE(Shown(station->listTxtAccountToLvlup_Deco_Desc[i]));
    EXPECT_FALSE(Shown(station->listTxtLvlFull_Deco[i]));
}

TEST_F(DecorationPanelTest, AnAdvertisedStepWaitsForTheReward) {
    data().SetAccountLvl(20);
    // The second argument selects the advertisement route, which only starts a video. The unlock
    // must wait until it has finished.
    station->OnClickDecoLvlup(eDecorateType::Cup, true);
    ASSERT_EQ(sdk->videos.size(), 1u);
    // Matches a part of the placement name, the piece that identifies the decoration and the park.
    EXPECT_NE(sdk->videos[0].find("CupLvlup_ParkID_1"), std::string::npos);
    EXPECT_FALSE(data().IsParkDecorateUnlock(1, eDecorateType::Cup));
    sdk->Finish();
    Frames(1);
    EXPECT_TRUE(data().IsParkDecorateUnlock(1, eDecorateType::Cup));
}

}  // namespace
}  // namespace screenstest
