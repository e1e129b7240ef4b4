/*
 * Drives the park list the way a player does, then reads back its cells, the form stack and the
 * player data. A test sets up the player's level or parks, opens the list and usually looks a cell
 * up by park id. Open has to come before Cell and CloseList, because both work through the pointer
 * it stores. Level 8 is the usual setting: it makes park 2 ready to open while park 3 stays
 * locked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/FormMain.h"
#include "screens/FormMapUnlock.h"
#include "screens/FormSwitchPark.h"
#include "screens/ParkInfoCell.h"
#include "ui/FormMgr.h"
#include "ui/RedDotItem.h"
#include "ui/RedDotMgr.h"
#include "ui/lists/UIGridFancy.h"
#include "ui/widgets/ValueBar.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

class FormSwitchParkTest : public ScreenFixture {
protected:
    // The red dots are initialised before the first form is pushed. FormMain then stays at the
    // bottom of the stack, which is why each expected stack begins with it.
    FormSwitchParkTest() {
        RedDotMgr::Ins().Initilize();
        FormMgr::Ins().pushForm<FormMain>();
        Frames(1);
    }
    // The level alone opens nothing: CheckParkUnlock turns a reached level into an unlocked park,
    // so both calls are needed.
    void SetAccountLvl(int32_t nLvl) {
        data().SetAccountLvl(nLvl);
        data().CheckParkUnlock();
    }
    FormSwitchPark& Open() {
        list = FormMgr::Ins().pushPopForm<FormSwitchPark>();
        EXPECT_NE(list, nullptr);
        Frames(8);  // the list lays out and the red dots are checked
        return *list;
    }
    // Matches on the bound data, not on the position, and searches only the cells the grid has
    // visible now. With no match it records a failure and returns the first cell, since a
    // reference must refer to something.
    ParkInfoCell& Cell(int32_t nParkId) {
        for (engine::RecyclingCell* cell : list->grid->visibleCells()) {
            auto* park = dynamic_cast<ParkInfoCell*>(cell);
            if (park != nullptr && park->data && park->data->nParkId == nParkId)
                return *park;
        }
        ADD_FAILURE() << "no cell for park " << nParkId;
        return *dynamic_cast<ParkInfoCell*>(list->grid->visibleCells().front());
    }
    // A null object counts as hidden, and so does an active object under an inactive parent.
    static bool Shown(const engine::GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
    static std::string Text(const engine::Label* label) { return label->text(); }
    bool Dot(ParkInfoCell& cell) { return cell.redDotItem->Go_RedDot->activeSelf(); }
    void CloseList() {
        list->OnClickClose();
        Frames(30);
    }

    // Null until Open runs; each further Open replaces it.
    FormSwitchPark* list = nullptr;
};

TEST_F(FormSwitchParkTest, EachParkShowsWhetherItIsPlayedNewOrHowFarItIs) {
    SetAccountLvl(8);
    Open();
    EXPECT_EQ(list->grid->DataCount(), 6);

    ParkInfoCell& meadow = Cell(1);
    EXPECT_TRUE(Shown(meadow.goCurParkFlag));
    EXPECT_TRUE(Shown(meadow.goUnlockFlag));
    EXPECT_FALSE(Shown(meadow.goBtnUnlock));
    EXPECT_EQ(Text(meadow.txtTitle), "Meadow Park");
    EXPECT_NE(Text(meadow.txtIncome).find("/min"), std::string::npos);
    EXPECT_FALSE(Dot(meadow));

    ParkInfoCell& harbour = Cell(2);
    EXPECT_FALSE(Shown(harbour.goCurParkFlag));
    EXPECT_TRUE(Shown(harbour.goBtnUnlock));
    EXPECT_FALSE(Shown(&harbour.txtIncome->gameObject()));
    EXPECT_TRUE(Dot(harbour));

    // Progress is the account level over the level the park needs: 8 / 20 gives 40%, while the
    // slider holds the raw 8 and 20.
    ParkInfoCell& canyon = Cell(3);
    EXPECT_TRUE(Shown(canyon.goLockedFlag));
    EXPECT_FALSE(Shown(canyon.goUnlockFlag));
    EXPECT_EQ(Text(canyon.txtUnlockLvl), "Lv 20");
    EXPECT_EQ(Text(canyon.txtUnlockProgress), "40%");
    EXPECT_FLOAT_EQ(canyon.sliderUnlockProgress->maxValue(), 20.0f);
    EXPECT_FLOAT_EQ(canyon.sliderUnlockProgress->value(), 8.0f);
    EXPECT_FALSE(Dot(canyon));
}

TEST_F(FormSwitchParkTest, TheCurrentAndTheLockedParksIgnoreATap) {
    SetAccountLvl(8);
    Open();
    for (int32_t nParkId : {1, 3}) {
        SCOPED_TRACE(nParkId);
        Cell(nParkId).gameObject().GetComponent<engine::Button>()->Press();
        Frames(1);
        EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain", "FormSwitchPark"}));
        // Park 2 is ready at level 8 but has no data until it is opened, so a tap on another park
        // must not create it.
        EXPECT_EQ(data().GetParkData(2), nullptr);
        EXPECT_EQ(data().GetParkData(3), nullptr);
    }
}

TEST_F(FormSwitchParkTest, ANewParkIsOpenedAndTheListCloses) {
    SetAccountLvl(8);
    Open();
    Cell(2).goBtnUnlock->GetComponent<engine::Button>()->Press();
    Frames(1);
    ASSERT_NE(data().GetParkData(2), nullptr);
    EXPECT_FALSE(data().IsParkNew(2));
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain"}));
}

TEST_F(FormSwitchParkTest, TheFirstCloseInAPlayersLifeIntroducesTheNextPark) {
    SetAccountLvl(8);
    Open();
    CloseList();
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain", "FormMapUnlock"}));
    auto* unlock = FormMgr::Ins().GetFormFromStack<FormMapUnlock>();
    // Park 2 is already within reach at level 8, so the next park is 3, and 8 / 20 gives 40%.
    EXPECT_EQ(unlock->txtDesc->text(), "Progress to the next park: 40%");
    // Set by the first showing; the second close below then leads straight back to FormMain.
    EXPECT_TRUE(data().GetPlayerData().bParkUnlockShowed);
    unlock->CloseSelf();
    Open();
    CloseList();
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain"}));
}

// Parks owned out of order, or every park open: no row after the newest one to read.
TEST_F(FormSwitchParkTest, WithEveryParkOpenTheIntroductionSaysSo) {
    // Only park 6 is added and the level stays as it was, so park 2 is still locked although a
    // later park is owned. The 12.5% below is level 1 out of 8.
    data().AddParkData(6);
    Open();
    EXPECT_TRUE(Shown(Cell(6).goUnlockFlag));
    EXPECT_TRUE(Shown(Cell(2).goLockedFlag));
    CloseList();
    auto* unlock = FormMgr::Ins().GetFormFromStack<FormMapUnlock>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->txtDesc->text(), "Progress to the next park: 12.5%");  // park 2 at level 8

    SetAccountLvl(500);
    // The player data changed while the form was open, so it has to be redrawn before its text is
    // read.
    unlock->Dirty(true);
    EXPECT_EQ(unlock->txtDesc->text(), "Every park is open");
}

// Past its level a locked park's progress stays at 100 % (a record may be ahead of the tables).
TEST_F(FormSwitchParkTest, TheUnlockProgressStopsAtAHundredPercent) {
    // Without the cap, 40 / 20 would read 200%.
    data().SetAccountLvl(40);  // no unlock check: park 3 stays locked although level 20 is passed
    Open();
    EXPECT_EQ(Text(Cell(3).txtUnlockProgress), "100%");
}

TEST_F(FormSwitchParkTest, ARecycledCellTakesTheDotOfItsNewPark) {
    SetAccountLvl(8);
    Open();
    ParkInfoCell& cell = Cell(2);
    ASSERT_TRUE(Dot(cell));
    // The cell in second place showed park 2 and is now handed park 3. No frame runs before the
    // checks, so the rebinding itself has to switch the dot off.
    list->grid->UpdateData({std::make_shared<ParkInfoCellData>(1), std::make_shared<ParkInfoCellData>(3)});
    EXPECT_EQ(cell.data->nParkId, 3);
    EXPECT_FALSE(Dot(cell));
}

}  // namespace
}  // namespace screenstest
