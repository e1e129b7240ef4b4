/*
 * Checks which functions open at which car-count level, and how registered buttons are refreshed.
 * CheckFuncUnlock works from park 1's current level and catches up on the levels below it, while
 * UnlockFuncsOfCarCountLvl opens only what belongs to the level it is given. Both add to the
 * record's unlockFuncs, which the tests clear to start over.
 */
#include "EconomyTestSupport.h"

namespace economytest {
namespace {

// Must stay in the order in which the levels open the functions, as UnlockedPrefix counts from the
// front. Manager and ExMode stand last because CheckFuncUnlock leaves them closed even at level
// 20.
constexpr eFuncUnlock kAllFuncs[] = {
    eFuncUnlock::AllPropLvlupBtn, eFuncUnlock::StationBtn, eFuncUnlock::GarageBtn,    eFuncUnlock::EventBtn,
    eFuncUnlock::MapBtn,          eFuncUnlock::Goldx2Btn,  eFuncUnlock::TurnTableBtn, eFuncUnlock::RoadBroken,
    eFuncUnlock::Manager,         eFuncUnlock::ExMode};

class FuncUnlockTest : public EconomyTest {
protected:
    FuncUnlockTest() { StartNewRecord(); }

    // How many functions of kAllFuncs, in order, are unlocked (the schedule opens them in order).
    size_t UnlockedPrefix() {
        size_t n = 0;
        while (n < std::size(kAllFuncs) && mgr->IsFuncUnlock(kAllFuncs[n]))
            ++n;
        // Catches an unlock behind a gap: with entries 0, 1 and 3 open, the loop stops at 2 while
        // the record holds 3.
        EXPECT_EQ(record().unlockFuncs.Count(), n) << "a function outside the schedule's order";
        return n;
    }
};

TEST_F(FuncUnlockTest, ParkOnesCarCountOpensTheLadder) {
    struct Case {
        int32_t carcountLvl;
        size_t unlocked;
    };
    // Level 7 opens two functions at once, which takes the count from 5 to 7. Level 20 opens no
    // more than level 8.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 4}, Case{6, 5}, Case{7, 7},
                         Case{8, 8}, Case{20, 8}}) {
        SCOPED_TRACE(c.carcountLvl);
        // Starts each case from nothing, so the check has to find every unlock up to the level and
        // not just the newest.
        record().unlockFuncs.Clear();
        park(1).nCarcountLvl = c.carcountLvl;
        mgr->CheckFuncUnlock();
        EXPECT_EQ(UnlockedPrefix(), c.unlocked);
    }
}

TEST_F(FuncUnlockTest, OnlyACarCountLevelUpToNineOpensTheManagerAndTheExMode) {
    mgr->AddParkData(2);
    park(2).nCarcountLvl = 9;
    mgr->UnlockFuncsOfCarCountLvl(9);
    EXPECT_TRUE(mgr->IsFuncUnlock(eFuncUnlock::Manager));
    EXPECT_TRUE(mgr->IsFuncUnlock(eFuncUnlock::ExMode));
    EXPECT_FALSE(mgr->IsFuncUnlock(eFuncUnlock::RoadBroken));  // each level opens only its own

    record().unlockFuncs.Clear();
    // Park 1 is past level 9 here, yet the check does not make up for the two functions: they need
    // the level-up call itself.
    park(1).nCarcountLvl = 12;
    mgr->CheckFuncUnlock();
    EXPECT_FALSE(mgr->IsFuncUnlock(eFuncUnlock::Manager));
}

TEST_F(FuncUnlockTest, TheGarageLevelMakesTheFirstFreeDrawReady) {
    mgr->ChangeDrawCarFreeTime(true);
    // Level 3 is one short of the garage, so no free draw is ready yet. Level 4 opens the garage
    // and makes the draw ready in the same call.
    mgr->UnlockFuncsOfCarCountLvl(3);
    EXPECT_FALSE(mgr->CanDrawFreeNow());
    mgr->UnlockFuncsOfCarCountLvl(4);
    EXPECT_TRUE(mgr->IsFuncUnlock(eFuncUnlock::GarageBtn));
    EXPECT_TRUE(mgr->CanDrawFreeNow());
}

TEST_F(FuncUnlockTest, UnlockingTwiceKeepsOneEntry) {
    mgr->UnlockFunc(eFuncUnlock::MapBtn);
    mgr->UnlockFunc(eFuncUnlock::MapBtn);
    EXPECT_EQ(record().unlockFuncs.Count(), 1u);
}

// Logs its id at each refresh. When given a manager, it also unregisters next from inside Refresh,
// which changes the registrations while the manager is going through them. It keeps a reference to
// the log, so the log must be declared first.
class CountingBtn : public IFuncUnlockBtn {
public:
    explicit CountingBtn(std::vector<int>& log, int id, GameDataMgr* unregisterFrom = nullptr)
        : log_(log), id_(id), unregisterFrom_(unregisterFrom) {}
    void Refresh() override {
        log_.push_back(id_);
        if (unregisterFrom_)
            unregisterFrom_->UnregistFuncUnlockBtn(next);
    }
    IFuncUnlockBtn* next = nullptr;

private:
    std::vector<int>& log_;
    int id_;
    GameDataMgr* unregisterFrom_;
};

TEST_F(FuncUnlockTest, RegisteredButtonsRefreshInRegistrationOrder) {
    std::vector<int> log;
    CountingBtn first(log, 1, mgr.get()), second(log, 2), third(log, 3);
    mgr->RegistFuncUnlockBtn(&first);
    mgr->RegistFuncUnlockBtn(&second);
    mgr->RegistFuncUnlockBtn(&third);
    // The first button's next is still null, so this refresh also unregisters a null button, which
    // must leave the others registered.
    mgr->RefreshFunUnlockBtns();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));

    // A button that goes away during a refresh is not called.
    log.clear();
    first.next = &second;
    mgr->RefreshFunUnlockBtns();
    // The second button is removed before its turn comes. The third must still be called and not
    // be skipped because the list got shorter.
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace economytest
