/*
 * Checks that the item card, the flying bonus and the offline earnings pay the right amount once,
 * however the card is left. A test opens a card over the main screen, presses its buttons, and
 * compares the balance in data() with one read before the payment. Videos do not end by
 * themselves: FakeSdk holds the callback until Finish runs it, which lets a test close a card or
 * queue another one in between. The form stack, timers and player record are singletons, so cases
 * looped inside one test share them and have to restore what they change.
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
#include "screens/FormGetFlyBonus.h"
#include "screens/FormGetItem.h"
#include "screens/FormMain.h"
#include "screens/FormOfflineReward.h"
#include "services/MsgMgr.h"
#include "services/TimeHandler.h"
#include "services/TimerMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

// The main screen with a reward card over it.
class RewardScreenTest : public ScreenFixture {
protected:
    // The base constructor has already built the engine, form manager and player record that a
    // pushed form needs. FormMain then stays at the bottom of the stack, so {"FormMain"} alone
    // means that the card has gone.
    RewardScreenTest() {
        FormMgr::Ins().pushForm<FormMain>();
        Frames(1);
    }
    // A null label reads as an empty text, so a missing label fails the comparison instead of
    // crashing the run.
    static std::string Text(engine::Label* label) { return label != nullptr ? label->text() : ""; }
    Names Stack() { return FormMgr::Ins().StackNames(); }
    // Ends the running video with its reward; the advertisement-task banner that every reward
    // brings is put away.
    void FinishVideo() {
        // Finish hands over the stored callback once and does nothing when none is waiting.
        // Without the pop after it, FormAdTask would show up in later Stack() comparisons.
        sdk->Finish();
        FormMgr::Ins().PopForm("FormAdTask");
    }
    // The running timer is itself the mode, so it needs no callback; destroying it ends the mode.
    void ExMode() { TimerMgr::Ins().CreateTimer(eTimerName::Station_ExMode, 100.0f, nullptr); }
};

// ---- the item card ---------------------------------------------------------------------------

class ItemCardTest : public RewardScreenTest {
protected:
    // Looked up in the stack on each call, because a test may close one card and open another.
    FormGetItem* Card() { return FormMgr::Ins().GetFormFromStack<FormGetItem>(); }
};

// The second request must land in queCards instead of overwriting the type and amount on show. The
// label already carries the tripled sum, 1000 x 3 = 3000, written as 3K.
TEST_F(ItemCardTest, ACardAskedForWhileOneIsOpenWaitsAndTheOpenCardKeepsItsArguments) {
    // An account level-up that also raises the park's road: the gift, then the new road.
    ToolsMgr::ShowGetItemForm(eItemType::Gold, 1000.0, true, false);
    ToolsMgr::ShowGetItemForm(eItemType::Road, 1.0, false, false);
    FormGetItem* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->itemType, eItemType::Gold);
    EXPECT_EQ(Text(card->txtDesc), "Goldx3K");
    EXPECT_TRUE(card->goGetx3->activeSelf());
    EXPECT_EQ(card->queCards.size(), 1u);

    const double gold = data().Gold();
    card->OnClickGetItemx3();
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_NE(sdk->videos[0].find("lvlupgoldx3get"), std::string::npos);
    FinishVideo();
    EXPECT_DOUBLE_EQ(data().Gold(), gold + 3000.0) << "the tripled card is the gift";
    EXPECT_EQ(Stack(), (Names{"FormMain"}));

    Frames(1);  // the road card follows
    ASSERT_EQ(Stack(), (Names{"FormMain", "FormGetItem"}));
    // The same form object shows the queued card, so the pointer taken for the gold card still
    // serves here.
    EXPECT_EQ(card->itemType, eItemType::Road);
    EXPECT_EQ(Text(card->txtDesc), "New roadx1");
    EXPECT_TRUE(card->goGetNormal->activeSelf());
    card->OnClickGetItem();
    // A queued card opens on a later frame, so running two shows that nothing is left in the
    // queue.
    Frames(2);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
    EXPECT_DOUBLE_EQ(data().Gold(), gold + 3000.0);
}

// The pending reward belongs to the gold card: 200 x 3 = 600 gold. The 5 diamonds are paid only
// when their own card is collected, and then as 5, not 15.
TEST_F(ItemCardTest, ACardArrivingDuringTheTripleVideoWaitsAndTheTripleStaysWithItsCard) {
    ToolsMgr::ShowGetItemForm(eItemType::Gold, 200.0, true, false);
    Card()->OnClickGetItemx3();
    ToolsMgr::ShowGetItemForm(eItemType::Diamond, 5.0, false, false);  // arrives while the video plays
    const double gold = data().Gold();
    const double diamonds = data().Diamond();
    FinishVideo();
    EXPECT_DOUBLE_EQ(data().Gold(), gold + 600.0);
    EXPECT_DOUBLE_EQ(data().Diamond(), diamonds);
    Frames(1);
    ASSERT_EQ(Card()->itemType, eItemType::Diamond);
    Card()->OnClickGetItem();
    EXPECT_DOUBLE_EQ(data().Diamond(), diamonds + 5.0) << "not tripled";
}

TEST_F(ItemCardTest, EachOpeningPaysOnceWhicheverButtonsArePressed) {
    // expectedGold is the whole change from before the card opens until after the last press, so
    // gold paid on opening counts too.
    struct Case {
        const char* name;
        bool bGrantOnOpen;
        bool bExMode;
        // Lambdas without captures convert to a plain function pointer, which lets each row carry
        // its own button press.
        void (*press)(FormGetItem&);
        double expectedGold;
    };
    const Case cases[] = {
        {"collect", false, false, [](FormGetItem& c) { c.OnClickGetItem(); }, 500.0},
        {"close pays the plain amount", false, false, [](FormGetItem& c) { c.OnClickClose(); }, 500.0},
        {"triple in the ex mode needs no video", false, true, [](FormGetItem& c) { c.OnClickGetItemx3(); },
         1500.0},
        {"paid on opening: the triple adds nothing", true, true, [](FormGetItem& c) { c.OnClickGetItemx3(); },
         500.0},
        {"paid on opening: collect adds nothing", true, false, [](FormGetItem& c) { c.OnClickGetItem(); },
         500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one TimerMgr, so the mode is set or cleared for each of them. Otherwise
        // the last row would still run in the ex mode of the row before it.
        if (c.bExMode)
            ExMode();
        else
            TimerMgr::Ins().DestroyTimer(eTimerName::Station_ExMode);
        Frames(1);
        // Read before the card opens, since two of the rows pay at that very moment.
        const double gold = data().Gold();
        ToolsMgr::ShowGetItemForm(eItemType::Gold, 500.0, true, c.bGrantOnOpen);
        FormGetItem* card = Card();
        ASSERT_NE(card, nullptr);
        c.press(*card);
        // If this press paid again, the collect row would end at 1000 instead of 500.
        card->OnClickGetItem();  // a second press on the way out
        EXPECT_DOUBLE_EQ(data().Gold(), gold + c.expectedGold);
        // Holds for the two triple rows as well, because both run in the ex mode.
        EXPECT_TRUE(sdk->videos.empty());
        EXPECT_EQ(Stack(), (Names{"FormMain"}));
    }
}

// A video's callback can outlive the opening that started it. First the card is closed and pays
// its plain 100, so the late reward must not add to it; then the card is reopened, and the old
// callback must not be credited to the new opening.
TEST_F(ItemCardTest, ARewardThatArrivesAfterTheCardClosedPaysNothing) {
    ToolsMgr::ShowGetItemForm(eItemType::Gold, 100.0, true, false);
    const double gold = data().Gold();
    Card()->OnClickGetItemx3();  // the video starts...
    Card()->OnClickClose();      // ...and the card is closed under it: the plain amount
    sdk->Finish();
    EXPECT_DOUBLE_EQ(data().Gold(), gold + 100.0);

    ToolsMgr::ShowGetItemForm(eItemType::Gold, 100.0, true, false);  // a new opening
    Card()->OnClickGetItemx3();
    // PopForm takes the card away without OnClickClose, so this opening does not pay even the
    // plain amount and the total stays at gold + 100.
    FormMgr::Ins().PopForm("FormGetItem");
    ToolsMgr::ShowGetItemForm(eItemType::Gold, 7.0, true, false);  // and another one before the reward
    sdk->Finish();
    EXPECT_DOUBLE_EQ(data().Gold(), gold + 100.0) << "the old opening's reward pays nothing";
    EXPECT_FALSE(Card()->IsGranted());
}

TEST_F(ItemCardTest, BoostCardsGrantOneDurationEach) {
    // Pairs a card type with the query that has to turn true, held as a pointer to a const member
    // function and called on data().
    const std::pair<eItemType, bool (GameDataMgr::*)() const> boosts[] = {
        {eItemType::BonusSpeed, &GameDataMgr::IsInEventAd_Speedx2},
        {eItemType::BonusGold, &GameDataMgr::IsInAdGoldx2},
        {eItemType::BonusExp, &GameDataMgr::IsInEventAd_Expx2},
    };
    for (const auto& [type, isOn] : boosts) {
        // Seeing the boost off first proves that this card, and not an earlier one, switched it
        // on.
        EXPECT_FALSE((data().*isOn)());
        ToolsMgr::ShowGetItemForm(type, 1.0, false, false);
        EXPECT_EQ(Card()->imgIcon->sprite(), "Sprite/Icon/" + FormGetItem::IconName(type));
        Card()->OnClickGetItem();
        EXPECT_TRUE((data().*isOn)());
    }
    ToolsMgr::ShowGetItemForm(eItemType::Diamond, 30.0, false, false);
    const double diamonds = data().Diamond();
    EXPECT_EQ(Text(Card()->txtDesc), "Diamondsx30");
    Card()->OnClickGetItem();
    EXPECT_DOUBLE_EQ(data().Diamond(), diamonds + 30.0);
}

// ---- the flying bonus's card -------------------------------------------------------------------

TEST_F(RewardScreenTest, TheFlyingBonusPaysItsGoldOnceAndTheAdvertisedKindsAfterAVideo) {
    // videos is how many videos the row should start: an advertised kind needs one, but none in
    // the ex mode.
    struct Case {
        eFlyBonusType type;
        bool bExMode;
        size_t videos;
    };
    const Case cases[] = {
        {eFlyBonusType::Gold_Large, false, 0},
        {eFlyBonusType::Gold_Ad_Small, false, 1},
        {eFlyBonusType::Gold_Ad_Large, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The fake only ever appends to this list, so it is emptied to count this row alone.
        sdk->videos.clear();
        // Only the last row turns the mode on, so it never has to be taken off again.
        if (c.bExMode)
            ExMode();
        const double gold = data().Gold();
        auto* card = FormMgr::Ins().pushPopForm<FormGetFlyBonus>({c.type, 2500.0});
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Text(card->txtCount), "x2.5K");
        const bool bAd = c.type != eFlyBonusType::Gold_Large;
        EXPECT_EQ(card->goAdBtn->activeSelf(), bAd);
        EXPECT_EQ(card->goNormalBtn->activeSelf(), !bAd);
        if (bAd)
            card->OnClickGetAd();
        else
            card->OnClickGet();
        EXPECT_EQ(sdk->videos.size(), c.videos);
        if (c.videos > 0) {
            EXPECT_EQ(data().Gold(), gold) << "not before the reward";
            // Gold_Ad_Small is the one row that expects a video, so its name can be written out
            // here.
            EXPECT_NE(sdk->videos[0].find("flybonus_Gold_Ad_Small"), std::string::npos);
            FinishVideo();
        }
        EXPECT_DOUBLE_EQ(data().Gold(), gold + 2500.0);
        EXPECT_EQ(Stack(), (Names{"FormMain"}));
    }
}

// Unlike the item card, which pays its plain amount on closing, this card forfeits the gold, and
// the late reward does not bring it back.
TEST_F(RewardScreenTest, AFlyingBonusClosedBeforeTheVideoEndsPaysNothing) {
    auto* card = FormMgr::Ins().pushPopForm<FormGetFlyBonus>({eFlyBonusType::Gold_Ad_Large, 900.0});
    const double gold = data().Gold();
    card->OnClickGetAd();
    card->OnClickClose();
    Frames(30);  // the close animation ends
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
    sdk->Finish();
    EXPECT_DOUBLE_EQ(data().Gold(), gold);
}

// ---- the offline earnings ----------------------------------------------------------------------

class OfflineCardTest : public RewardScreenTest {
protected:
    // The stamp has to be moved back before the card opens, because the card fixes its sum on
    // opening. Two hours are 7200 seconds, so an income of 10 a second would give 72000 x 0.002,
    // about 144 gold. The long factor is 0.002 as a float holds it; a plain double 0.002 would
    // miss by more than EXPECT_DOUBLE_EQ allows.
    OfflineCardTest() {
        data().GetParkData(1)->nCarcountLvl = 13;
        data().BeginSession();
        data().SetDtOffline(TimeHandler::Now().AddHours(-2.0));
        card = FormMgr::Ins().pushPopForm<FormOfflineReward>();
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_NE(card, nullptr);
        gold = data().Gold();
        paid = data().GetParkIncomePerSec(1) * 7200.0 * 0.0020000000949949026;
    }
    FormOfflineReward* card = nullptr;
    double gold = 0.0;
    double paid = 0.0;
};

// The clock moves on 5 seconds after opening, yet the payment is still the sum for two hours.
// Collecting moves the stamp to the present, which is why asking again gives 0.
TEST_F(OfflineCardTest, CollectPaysTheTimeAwayOnceAndMovesTheStamp) {
    EXPECT_DOUBLE_EQ(card->dbGetGold, paid);
    EXPECT_EQ(Text(card->txtDesc), "x" + ToolsMgr::CountToKorM(paid * 3.0));
    AdvanceClock(5);
    Press(*card, "Panel/BtnGet");
    EXPECT_DOUBLE_EQ(data().Gold(), gold + paid);
    EXPECT_EQ(data().DtOffline(), TimeHandler::Now());
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
    EXPECT_DOUBLE_EQ(data().GetOfflineRewardGold(), 0.0) << "the same absence is not paid twice";
}

TEST_F(OfflineCardTest, TheTripleWaitsForItsVideoAndPaysThreeTimesOnce) {
    Press(*card, "Panel/BtnGetx3");
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_NE(sdk->videos[0].find("offlinerewardx3"), std::string::npos);
    EXPECT_DOUBLE_EQ(data().Gold(), gold);
    // Finish is used instead of FinishVideo, so the banner stays and appears in the stack checked
    // below.
    sdk->Finish();
    EXPECT_DOUBLE_EQ(data().Gold(), gold + 3.0 * paid);
    EXPECT_EQ(data().DtOffline(), TimeHandler::Now());
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormAdTask"}));
}

// Collecting settles the card, so the reward that follows adds nothing; paying both would make
// four times the sum.
TEST_F(OfflineCardTest, CollectingWhileTheTripleVideoRunsPaysOnlyOnce) {
    Press(*card, "Panel/BtnGetx3");
    Press(*card, "Panel/BtnGet");
    sdk->Finish();
    EXPECT_DOUBLE_EQ(data().Gold(), gold + paid);
}

// A refused triple must not use up the offer: the card stays open and the plain collect still
// pays.
TEST_F(OfflineCardTest, WithoutAReadyVideoTheTripleGrantsNothingAndTheCardStays) {
    sdk->bReady = false;
    Press(*card, "Panel/BtnGetx3");
    EXPECT_TRUE(sdk->videos.empty());
    EXPECT_DOUBLE_EQ(data().Gold(), gold);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormOfflineReward"}));
    Press(*card, "Panel/BtnGet");
    EXPECT_DOUBLE_EQ(data().Gold(), gold + paid);
}

// The stamp stays where it was, so the same absence can be offered again.
TEST_F(OfflineCardTest, ClosingPaysNothingAndKeepsTheOffer) {
    const engine::DateTime stamp = data().DtOffline();
    card->OnClickClose();
    Frames(30);
    EXPECT_EQ(Stack(), (Names{"FormMain"}));
    EXPECT_DOUBLE_EQ(data().Gold(), gold);
    EXPECT_EQ(data().DtOffline(), stamp);
}

}  // namespace
}  // namespace screenstest
