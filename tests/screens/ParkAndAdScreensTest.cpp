/*
 * Follows several smaller screens from the button that opens them to their effect on the park, the
 * diamonds or a message sent through MsgMgr. The screens share one concern: an effect must happen
 * exactly once, and a video reward only after the video has paid. Tests either leave a video
 * pending and end it with sdk->Finish, to look at the state in between, or set bGrantAtOnce so
 * that the reward arrives within the click. FormMain is pushed first and stays at the bottom of
 * the stack throughout.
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
#include "screens/FormAdGoldx2.h"
#include "screens/FormAdTask.h"
#include "screens/FormGetDecorate.h"
#include "screens/FormMain.h"
#include "screens/FormRepair.h"
#include "screens/FormRobberTips.h"
#include "screens/FormStation.h"
#include "services/MsgMgr.h"
#include "ui/FormMgr.h"
#include "ui/widgets/TabGroup.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

class ParkScreenTest : public ScreenFixture {
protected:
    ParkScreenTest() {
        main = FormMgr::Ins().pushForm<FormMain>();
        Frames(1);
    }
    Names Stack() { return FormMgr::Ins().StackNames(); }
    const GlobalConfigData& global() { return *ConfigDataMgr::GlobalData(); }

    // Set once by the constructor; tests use it to press its buttons and to redraw it after
    // changing the data.
    FormMain* main = nullptr;
};

// ---- road repair -------------------------------------------------------------------------------

TEST_F(ParkScreenTest, TheFirstRepairIsFreeAndLaterOnesWaitForTheirVideo) {
    // The road's state is set by hand on the fixture's park, which also counts the repairs made.
    // bFirstBroken selects the free offer.
    park->bBroken = true;
    park->bFirstBroken = true;
    main->OnClickBtnRepair();
    auto* repair = FormMgr::Ins().GetFormFromStack<FormRepair>();
    ASSERT_NE(repair, nullptr);
    EXPECT_TRUE(repair->goFree->activeSelf());
    EXPECT_FALSE(repair->goAd->activeSelf());
    EXPECT_NE(repair->txtDesc->text().find(std::to_string(static_cast<int>(global().roadBrokenTimeSec))),
              std::string::npos);
    Press(*repair, "BtnRepair");
    EXPECT_TRUE(sdk->videos.empty());
    EXPECT_FALSE(park->bBroken);
    EXPECT_EQ(park->repairs, 1);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));

    park->bBroken = true;
    park->bFirstBroken = false;
    // The pointer from the first opening is used again below, so reopening FormRepair has to bring
    // back the same object.
    main->OnClickBtnRepair();
    EXPECT_TRUE(repair->goAd->activeSelf());
    Press(*repair, "BtnRepair");
    ASSERT_EQ(sdk->videos.size(), 1u);
    // The placement name carries the park id and must match letter for letter, including its
    // spelling.
    EXPECT_NE(sdk->videos[0].find("roadrapair_parkid_1"), std::string::npos);
    EXPECT_TRUE(park->bBroken) << "not before the reward";
    sdk->Finish();
    EXPECT_FALSE(park->bBroken);
    EXPECT_EQ(park->repairs, 2);
}

TEST_F(ParkScreenTest, TheRepairOfferClosesWhenTheRoadMendsItself) {
    park->bBroken = true;
    main->OnClickBtnRepair();
    // The offer must stay open while the road is still broken; otherwise the closing checked below
    // would prove nothing.
    Frames(2);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormRepair"}));
    auto* repair = FormMgr::Ins().GetFormFromStack<FormRepair>();
    Press(*repair, "BtnRepair");  // a video starts...
    park->bBroken = false;        // ...and the road mends itself meanwhile
    // A single frame is enough for the open form to notice that the road is whole and to close
    // itself, even with a video pending.
    Frames(1);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
    sdk->Finish();
    EXPECT_EQ(park->repairs, 0) << "the late reward repairs nothing";
}

// ---- robber introduction -------------------------------------------------------------------------

TEST_F(ParkScreenTest, ClosingTheRobberTipsBringsTheRobberOnce) {
    // Declared before the subscription, so it outlives the callback that writes to it.
    int robbers = 0;
    engine::Subscription robber = MsgMgr::Ins().Subscribe(GameMsg::Park_ShowRobberGuide, [&] { ++robbers; });
    auto* tips = FormMgr::Ins().pushPopForm<FormRobberTips>();
    ASSERT_NE(tips, nullptr);
    Frames(30);
    Press(*tips, "Panel/BtnOk");
    // Both buttons close the form, and the message must go out once however many of them are
    // pressed.
    Press(*tips, "Panel/BtnClose");  // a second press during the close animation
    Frames(30);
    EXPECT_EQ(robbers, 1);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
}

// ---- decorations ---------------------------------------------------------------------------------

TEST_F(ParkScreenTest, ADecorationAdvancedThroughTheVideoAppearsInTheParkOnce) {
    std::vector<ParkDecorateData> appearances;
    engine::Subscription shown = MsgMgr::Ins().Subscribe<ParkDecorateData>(
        GameMsg::Park_PlayGetDecorateAnim, [&](const ParkDecorateData& d) { appearances.push_back(d); });
    // Each video pays within the click, so the step below never has to call Finish.
    sdk->bGrantAtOnce = true;
    data().SetAccountLvl(20);
    const eDecorateType type = eDecorateType::Light;
    // One round through the station: open it, press level-up or advance, clear away what came up,
    // and close it again. The loop repeats this until level 4, which takes the decoration through
    // both its unlock and its advance.
    auto step = [&] {
        auto* station = FormMgr::Ins().pushPopForm<FormStation>();
        station->tabGroup->SwitchTab(FormStation::kDecoratePanel);
        // The current state decides whether this press is a plain level-up or an advance.
        station->OnClickDecoLvlup(type, data().IsParkDecorateCanAdvance(1, type));
        // The advertisement banner may lie on the stack after a video, so it is removed before the
        // card is looked for.
        FormMgr::Ins().PopForm("FormAdTask");
        // Not every round brings a card, so its absence is no failure here; the list of
        // appearances at the end does the counting.
        if (auto* card = FormMgr::Ins().GetFormFromStack<FormGetDecorate>()) {
            EXPECT_EQ(card->imgIcon->sprite(), "Sprite/Icon/icon_juguangdeng");
            card->OnClickGet();
        }
        FormMgr::Ins().PopForm("FormStation");
    };
    while (data().GetParkDecorateLvl(1, type) < 4)
        step();
    EXPECT_EQ(data().GetParkDecorateLvl(1, type), 4) << "past the advance at level 3";
    EXPECT_EQ(sdk->videos.size(), 1u) << "the advance took the video";
    // The unlock (level 1) and the advance (level 3) each appear once.
    EXPECT_EQ(appearances, (std::vector<ParkDecorateData>{{1, type}, {1, type}}));
}

TEST_F(ParkScreenTest, ADecorationCardClosedAnotherWayStillShowsItsDecoration) {
    std::vector<ParkDecorateData> appearances;
    engine::Subscription shown = MsgMgr::Ins().Subscribe<ParkDecorateData>(
        GameMsg::Park_PlayGetDecorateAnim, [&](const ParkDecorateData& d) { appearances.push_back(d); });
    FormMgr::Ins().pushPopForm<FormGetDecorate>({int32_t{1}, eDecorateType::Cup});
    // Removed by name without OnClickGet, so the message has to come from the closing and not from
    // the button alone.
    FormMgr::Ins().PopForm("FormGetDecorate");
    EXPECT_EQ(appearances, (std::vector<ParkDecorateData>{{1, eDecorateType::Cup}}));
}

// ---- double gold and the advertisement tasks -------------------------------------------------------

TEST_F(ParkScreenTest, DoubleGoldThroughItsVideoCountsTheViewAndTheSixthPaysDiamondsOnce) {
    data().UnlockFunc(eFuncUnlock::Goldx2Btn);
    // The button was unlocked in the data only; the redraw lets FormMain show it so that it can be
    // found and tapped.
    main->Dirty(true);
    engine::GameObject* button = main->gameObject().Find("BtnGoldx2");
    ASSERT_NE(button, nullptr);
    Tap(CentreOf(*button));
    auto* goldx2 = FormMgr::Ins().GetFormFromStack<FormAdGoldx2>();
    ASSERT_NE(goldx2, nullptr);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormAdGoldx2"}));
    EXPECT_EQ(goldx2->listImgDots.size(), 6u);
    EXPECT_EQ(goldx2->listImgDots[0]->GetComponent<engine::Image>()->color, goldx2->clrDot_NotReach);

    sdk->bGrantAtOnce = true;
    Press(*goldx2, "Panel/BtnGoldx2");
    EXPECT_TRUE(data().IsInAdGoldx2());
    EXPECT_EQ(data().AdGoldx2LookTimes(), 1);
    // One dot stands for each of the six views, and the first view colours the first dot.
    EXPECT_EQ(goldx2->listImgDots[0]->GetComponent<engine::Image>()->color, goldx2->clrDot_Reach);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormAdGoldx2", "FormAdTask"})) << "the ad-task banner shows";

    const double diamonds = data().Diamond();
    // With the view above this makes seven in all, one beyond the sixth, so a bonus paid again on
    // the seventh would show. The handler is called directly because the task banner now lies on
    // top.
    for (int view = 2; view <= 7; ++view)
        goldx2->OnClickAd_Goldx2();
    EXPECT_EQ(data().AdGoldx2LookTimes(), 7);
    EXPECT_DOUBLE_EQ(data().Diamond(), diamonds + FormAdGoldx2::dbExtraDiamond) << "the sixth view only";
}

TEST_F(ParkScreenTest, TheTaskBannerSlidesAwayByItselfUnlessItsRewardCanBeTaken) {
    auto* task = FormMgr::Ins().pushPopForm<FormAdTask>();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->nTaskID, 1);
    EXPECT_FALSE(task->goBtnGet->activeSelf());
    // The stay and slide times in seconds become frames at 60 per second, with 5 more as a margin.
    Frames(static_cast<int>((FormAdTask::kStaySeconds + FormAdTask::kSlideSeconds) * 60) + 5);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));

    const auto& info = global().adTaskInfo;
    // The first entry of adTaskInfo is the number of views task 1 needs and the second its
    // diamonds. Setting the count to exactly that number must already be enough.
    data().SetLookedAdCount(info[0]);
    task = FormMgr::Ins().pushPopForm<FormAdTask>();
    EXPECT_TRUE(task->goBtnGet->activeSelf());
    const double diamonds = data().Diamond();
    Press(*task, "Root/Banner/BtnGet");
    // After the first press the banner has moved on to task 2, whose reward is not ready, so this
    // press must add nothing.
    Press(*task, "Root/Banner/BtnGet");
    EXPECT_DOUBLE_EQ(data().Diamond(), diamonds + info[1]);
    EXPECT_TRUE(data().IsGetAdTaskReward1());
    EXPECT_EQ(task->nTaskID, 2) << "the banner shows task 2 and slides away later";
    EXPECT_FALSE(task->goBtnGet->activeSelf());
    Frames(200);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
}

}  // namespace
}  // namespace screenstest
