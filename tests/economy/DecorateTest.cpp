/*
 * Walks a park's decoration through its levels and checks what each level-up changes: the level,
 * the account level needed next, the parameter and the result code. The record owns only park 1,
 * so a query for park 2 shows how an unowned park answers. Levels are reached either through
 * DoAddParkDecorateLvl, which also reports an SDK event, or by writing dicDecorateLvl directly.
 */
#include "EconomyTestSupport.h"

namespace economytest {
namespace {

class DecorateTest : public EconomyTest {
protected:
    DecorateTest() { StartNewRecord(); }
};

// Park 1's Cup: lvlupAccountLvl [2, 5, 9], param [0.1, 0.2, 0.3].
TEST_F(DecorateTest, LevelsFollowTheRequirementsUpToTheHighestLevel) {
    constexpr auto cup = eDecorateType::Cup;
    struct Step {
        int32_t lvl;
        int32_t nextReq;
        float param;
        float paramNext;
    };
    // Each row is the state before one level-up. At level 1 the parameter is the first table
    // entry, 0.1, and the next requirement is the second, 5. Level 0 has parameter 0, and level 3,
    // the highest, has a next requirement and next parameter of 0.
    const Step steps[] = {{0, 2, 0.0f, 0.1f}, {1, 5, 0.1f, 0.2f}, {2, 9, 0.2f, 0.3f}, {3, 0, 0.3f, 0.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.lvl);
        EXPECT_EQ(mgr->GetParkDecorateLvl(1, cup), s.lvl);
        EXPECT_EQ(mgr->IsParkDecorateUnlock(1, cup), s.lvl > 0);
        EXPECT_EQ(mgr->GetParkDecorateNextLvlupAccountLvl(1, cup), s.nextReq);
        EXPECT_EQ(mgr->IsParkDecorateLvlMax(1, cup), s.nextReq == 0);
        EXPECT_EQ(mgr->GetParkDecorateParam(1, cup), s.param);
        EXPECT_EQ(mgr->GetParkDecorateParam_Next(1, cup), s.paramNext);
        // Comes after the checks because it moves the record on to the next row's level. In the
        // last row it fails and the level stays at 3.
        const eResultType result = mgr->DoAddParkDecorateLvl(1, cup);
        EXPECT_EQ(result, s.nextReq == 0 ? eResultType::Fail_LvlMax : eResultType::Success);
    }
    EXPECT_EQ(mgr->GetParkDecorateLvl(1, cup), 3);
    EXPECT_EQ(sdk->calls.back(), "Event upgrade upgrade_park_decorate=nParkID_1_lvl_3");
}

TEST_F(DecorateTest, CanLevelUpLooksAtTheAccountLevelButTheLevelUpDoesNot) {
    constexpr auto cup = eDecorateType::Cup;
    EXPECT_FALSE(mgr->IsParkDecorateCanLvlup(1, cup));  // account level 1, needs 2
    mgr->SetAccountLvl(2);
    EXPECT_TRUE(mgr->IsParkDecorateCanLvlup(1, cup));
    ASSERT_EQ(mgr->DoAddParkDecorateLvl(1, cup), eResultType::Success);
    EXPECT_FALSE(mgr->IsParkDecorateCanLvlup(1, cup));  // needs 5
    EXPECT_EQ(mgr->DoAddParkDecorateLvl(1, cup), eResultType::Success);
    EXPECT_EQ(mgr->GetParkDecorateLvl(1, cup), 2);
}

TEST_F(DecorateTest, EveryFourthLevelIsAnAdvance) {
    // Park 1's speed-up area has 8 levels, each needing account levels 1 to 8.
    constexpr auto area = eDecorateType::SpeedUpArea;
    mgr->SetAccountLvl(1);
    std::vector<bool> advance;
    for (int32_t lvl = 0; lvl <= 8; ++lvl) {
        // Written straight into the record, so that the answer at each level can be read while the
        // account level stays at 1.
        park(1).dicDecorateLvl.Set(static_cast<int32_t>(area), lvl);
        advance.push_back(mgr->IsParkDecorateCanAdvance(1, area));
    }
    // Levels 3 and 7 advance to 4 and 8, whatever the account level; level 8 is the highest.
    EXPECT_EQ(advance, (std::vector<bool>{false, false, false, true, false, false, false, true, false}));
}

TEST_F(DecorateTest, AParkThatIsNotOwnedHasNoDecorations) {
    constexpr auto cup = eDecorateType::Cup;
    EXPECT_EQ(mgr->GetParkDecorateLvl(2, cup), 0);
    EXPECT_FALSE(mgr->IsParkDecorateUnlock(2, cup));
    EXPECT_EQ(mgr->GetParkDecorateNextLvlupAccountLvl(2, cup), 0);
    EXPECT_EQ(mgr->GetParkDecorateParam(2, cup), 0.0f);
    // An unowned park answers like one at its highest level: the next requirement is 0 and the
    // level-up is refused. The refusal neither creates the park nor reports an event.
    EXPECT_EQ(mgr->DoAddParkDecorateLvl(2, cup), eResultType::Fail_LvlMax);
    EXPECT_EQ(mgr->GetParkData(2), nullptr);
    EXPECT_TRUE(sdk->calls.empty());
}

}  // namespace
}  // namespace economytest
