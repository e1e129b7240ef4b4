/*
 * Checks the prize wheel: what a spin costs, what is blocked while it turns, and that the prize
 * card agrees with the angle at which the wheel stops. A spin starts from OnClickAd or
 * OnClickDiamond, sets bIsTurning, and then needs frames to run until the wheel stops and
 * FormGetItem opens on top. SectorUnderPointer turns the final direction into a sector and
 * GetRewardInfoByIndex turns a sector into a prize, so the expected card can be worked out for
 * whichever sector comes up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "config/ConfigDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FormGetItem.h"
#include "screens/FormMain.h"
#include "screens/FormTurnTable.h"
#include "ui/FormMgr.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

class FormTurnTableTest : public ScreenFixture {
protected:
    FormTurnTableTest() {
        FormMgr::Ins().pushForm<FormMain>();
        // Set before the wheel is pushed, so that its first display already shows the full count,
        // (3/3).
        data().SetTurnTableAdFreeRemainTimes(ConfigDataMgr::GlobalData()->turnTableFreeTimes);
        wheel = FormMgr::Ins().pushPopForm<FormTurnTable>();
        EXPECT_NE(wheel, nullptr);
        Frames(1);
    }
    // Frames until the wheel stops (at most a minute of play).
    void RunUntilStopped() {
        // The cap ends the loop even if the wheel never stops, so a caller that depends on the
        // stop checks bIsTurning afterwards.
        for (int i = 0; i < 3600 && wheel->bIsTurning; ++i)
            Frames(1);
    }
    Names Stack() { return FormMgr::Ins().StackNames(); }
    std::string Text(engine::Label* label) { return label->text(); }

    FormTurnTable* wheel = nullptr;
};

TEST_F(FormTurnTableTest, TheFirstSpinIsFreeAndLaterOnesNeedAVideo) {
    EXPECT_FALSE(wheel->goAdIcon->activeSelf());
    EXPECT_EQ(Text(wheel->txtRemainTimes), "(3/3)");
    EXPECT_EQ(Text(wheel->txtDiamondCount), "50");
    // The free spin still uses up one of the counted spins, 3 to 2, and marks the first spin as
    // taken, which makes the video icon appear.
    wheel->OnClickAd();
    EXPECT_TRUE(sdk->videos.empty());
    EXPECT_TRUE(wheel->bIsTurning);
    EXPECT_EQ(data().TurnTableAdFreeRemainTimes(), 2);
    EXPECT_TRUE(data().bFirstTurnTableBuyed());
    EXPECT_TRUE(wheel->goAdIcon->activeSelf());
    EXPECT_EQ(Text(wheel->txtRemainTimes), "(2/3)");
    RunUntilStopped();
    // The stop has opened the prize card; it is removed before the next spin is asked for.
    FormMgr::Ins().PopForm("FormGetItem");

    wheel->OnClickAd();
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_NE(sdk->videos[0].find("turntable"), std::string::npos);
    EXPECT_FALSE(wheel->bIsTurning) << "not before the reward";
    // The spin is counted and started only by the reward: the remaining times go from 2 to 1 here,
    // not at the click.
    sdk->Finish();
    EXPECT_TRUE(wheel->bIsTurning);
    EXPECT_EQ(data().TurnTableAdFreeRemainTimes(), 1);
}

TEST_F(FormTurnTableTest, EveryButtonIsIgnoredWhileItTurnsAndTheStopOpensOnePrizeCard) {
    data().SetDiamond(500);
    wheel->OnClickDiamond();
    // A diamond spin costs 50, so 500 becomes 450; the presses made during the turn must leave it
    // there.
    EXPECT_DOUBLE_EQ(data().Diamond(), 450.0);
    EXPECT_EQ(data().TurnTableAdFreeRemainTimes(), 3) << "a diamond spin leaves today's spins";
    ASSERT_TRUE(wheel->bIsTurning);
    Frames(30);
    wheel->OnClickDiamond();
    wheel->OnClickAd();
    wheel->OnClickClose();
    Frames(30);
    EXPECT_DOUBLE_EQ(data().Diamond(), 450.0);
    EXPECT_EQ(data().TurnTableAdFreeRemainTimes(), 3);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormTurnTable"}));

    RunUntilStopped();
    ASSERT_FALSE(wheel->bIsTurning);
    EXPECT_EQ(Stack(), (Names{"FormMain", "FormTurnTable", "FormGetItem"}));
    auto* card = FormMgr::Ins().GetFormFromStack<FormGetItem>();
    // The prize is worked out again from where the wheel came to rest. Its up vector after a
    // clockwise turn by a is (sin a, cos a), the pair SectorUnderPointer expects.
    const glm::vec3 up = wheel->transTable->transform().up();
    const auto [type, count] =
        FormTurnTable::GetRewardInfoByIndex(FormTurnTable::SectorUnderPointer(up.x, up.y));
    EXPECT_EQ(card->itemType, type);
    EXPECT_DOUBLE_EQ(card->dbCount, count);
    EXPECT_FALSE(card->bShowx3Get);
    EXPECT_TRUE(card->queCards.empty());
    // A second card would wait in queCards behind the open one, so the queue is looked at again
    // after more frames.
    Frames(120);
    EXPECT_TRUE(card->queCards.empty()) << "one card only";
}

TEST_F(FormTurnTableTest, NotEnoughDiamondsOrNoSpinsLeftSpinsNothing) {
    // One diamond below the price of 50.
    data().SetDiamond(49);
    wheel->OnClickDiamond();
    EXPECT_FALSE(wheel->bIsTurning);
    EXPECT_DOUBLE_EQ(data().Diamond(), 49.0);

    data().SetTurnTableAdFreeRemainTimes(0);
    // The count was changed directly in the data, so the open form must be redrawn before its two
    // button states are compared.
    wheel->Dirty(true);
    EXPECT_FALSE(wheel->goAd_CanClick->activeSelf());
    EXPECT_TRUE(wheel->goAd_CantClick->activeSelf());
    wheel->OnClickAd();
    EXPECT_FALSE(wheel->bIsTurning);
    EXPECT_TRUE(sdk->videos.empty());
}

TEST_F(FormTurnTableTest, TheSectorUnderThePointerFollowsTheWheelsAngle) {
    struct Case {
        float clockwiseDegrees;  // how far the wheel turned
        // Each sector spans 60 degrees, with sector 0 centred under the pointer at rest, and the
        // index falls as the wheel turns clockwise: 0, 5, 4 and so on. The exact borders listed
        // (90, 150, 270, 330) belong to the sector farther from 0, so 90 gives 4 and 270 gives 2.
        int sector;
    };
    // Turning clockwise brings the sectors on the left up under the pointer.
    const Case cases[] = {{0, 0},   {29.9f, 0}, {30.1f, 5}, {90, 4},  {149, 4}, {150, 3},
                          {180, 3}, {209, 3},   {211, 2},   {270, 2}, {330, 1}, {-30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockwiseDegrees);
        const float a = glm::radians(c.clockwiseDegrees);
        EXPECT_EQ(FormTurnTable::SectorUnderPointer(std::sin(a), std::cos(a)), c.sector);
    }
}

TEST_F(FormTurnTableTest, SectorsShowTheirRowsAndGoldGrowsWithTheNewestPark) {
    const auto& rows = ConfigDataMgr::Ins().getAllTurnTableConfigData();
    ASSERT_EQ(rows.size(), 6u);
    // Row 0 is left out because its gold amount is computed from the parks instead of being read
    // straight from the row; it is checked further down.
    for (size_t k = 1; k < rows.size(); ++k) {
        const auto [type, count] = FormTurnTable::GetRewardInfoByIndex(static_cast<int>(k));
        EXPECT_EQ(static_cast<int>(type), rows[k].rewardType);
        EXPECT_DOUBLE_EQ(count, rows[k].rewardCount);
        EXPECT_EQ(wheel->imgIcons[k]->GetComponent<engine::Image>()->sprite(),
                  "Sprite/Icon/" + FormGetItem::IconName(type));
    }
    EXPECT_EQ(FormTurnTable::GetRewardInfoByIndex(9), FormTurnTable::GetRewardInfoByIndex(0))
        << "past the end";
    const double gold = FormTurnTable::GetRewardInfoByIndex(0).second;
    // Two more levels must add at least 2 * 5000 = 10000 gold; the 1e-6 lets an exact 10000 pass
    // despite rounding.
    data().GetParkData(1)->nCarcountLvl += 2;
    EXPECT_GT(FormTurnTable::GetRewardInfoByIndex(0).second, gold + 2 * 5000.0 - 1e-6);
}

}  // namespace
}  // namespace screenstest
