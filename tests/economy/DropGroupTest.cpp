/*
 * Rolls drop groups many times and checks which rows come out, in what order, how often and with
 * what count. Rolls tallies whole pick sequences, so the tests can assert on the set of possible
 * sequences and their frequencies instead of on one random result. The engine's seed is fixed by
 * the base fixture, and the last test relies on that when it builds a second engine with the same
 * seed.
 */
#include <map>
#include <set>

#include "EconomyTestSupport.h"

namespace economytest {
namespace {

class DropGroupTest : public EconomyTest {
protected:
    DropGroupTest() { StartNewRecord(); }

    // How often each sequence of row positions came out of `rolls` rolls.
    std::map<std::vector<int32_t>, int> Rolls(int32_t group, int rolls) {
        std::map<std::vector<int32_t>, int> seen;
        for (int i = 0; i < rolls; ++i) {
            std::vector<int32_t> picks;
            // A group without drops gives an empty optional, which is tallied under the empty
            // sequence rather than skipped.
            if (auto drops = mgr->getDropItemListByID(group))
                for (const DropResult& drop : *drops)
                    picks.push_back(drop.ItemIndex);
            ++seen[picks];
        }
        return seen;
    }
};

TEST_F(DropGroupTest, TheFixedRowComesFirstThenTheWeightsDecide) {
    // Group 10: R1 weight 0, R2 weight 1, R3 weight 3; two picks, no repeats.
    const auto seen = Rolls(10, 4000);
    ASSERT_EQ(seen.size(), 2u);
    const int r2 = seen.at({0, 1});
    const int r3 = seen.at({0, 2});
    EXPECT_EQ(r2 + r3, 4000);
    // Weights 1 and 3 give row 1 a chance of 1/4, so about 1000 of the 4000 rolls. The standard
    // deviation of that share is about 0.007, which makes the tolerance of 0.03 more than four of
    // them.
    EXPECT_NEAR(r2 / 4000.0, 0.25, 0.03);
}

TEST_F(DropGroupTest, APickWithEveryRowUsedGivesNothing) {
    // Group 11 is group 10 with three picks: the last takes the remaining row.
    for (const auto& [picks, count] : Rolls(11, 200)) {
        EXPECT_EQ(picks.size(), 3u);
        EXPECT_EQ(picks[0], 0);
        // Row 0 is fixed in front, so rows 1 and 2 fill the other two picks in either order.
        EXPECT_NE(picks[1], picks[2]);
    }
    // Group 12: one row, asked twice.
    const auto seen = Rolls(12, 20);
    // The second pick finds no row left and adds nothing, so all 20 rolls give the single pick of
    // row 0.
    EXPECT_EQ(seen, (std::map<std::vector<int32_t>, int>{{{0}, 20}}));
}

TEST_F(DropGroupTest, ARepeatableRowCanBePickedEveryTime) {
    // Group 13: a repeatable row and a once-only row of equal weight, three picks.
    bool sawRepeat = false;
    for (const auto& [picks, count] : Rolls(13, 200)) {
        EXPECT_EQ(picks.size(), 3u);
        // Row 1 is the once-only row. With three picks in each roll, this leaves at least two for
        // row 0.
        EXPECT_LE(std::count(picks.begin(), picks.end(), 1), 1);
        sawRepeat = sawRepeat || std::count(picks.begin(), picks.end(), 0) >= 2;
    }
    EXPECT_TRUE(sawRepeat);
}

TEST_F(DropGroupTest, ResultsCarryTheRowAndItsCount) {
    auto fixed = mgr->getDropItemListByID(14, 1.5);  // drops [7, 100]
    ASSERT_TRUE(fixed.has_value());
    ASSERT_EQ(fixed->size(), 1u);
    const DropResult& drop = fixed->front();
    EXPECT_EQ(drop.ItemID, 7);
    // The rate passed in scales a fixed count: 100 x 1.5.
    EXPECT_EQ(drop.ItemCount, 150.0);
    EXPECT_EQ(drop.ItemType, eItemType::Diamond);
    EXPECT_EQ(drop.DropGroupID, 14);
    EXPECT_EQ(drop.ItemIndex, 0);
    EXPECT_EQ(drop.dropProp, 0.0f);
    EXPECT_TRUE(drop.IsEqual(fixed->front()));
    EXPECT_FALSE(drop.IsEqual(DropResult{}));

    std::map<double, int> counts;  // drops [7, 2, 4]: the rate does not apply
    for (int i = 0; i < 300; ++i)
        ++counts[mgr->getDropItemListByID(15, 10.0)->front().ItemCount];
    // Three numbers in drops make a range of counts that includes both ends, so 2, 3 and 4 are the
    // only values. A rate of 10 that did apply would show up here as 20 to 40.
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_TRUE(counts.contains(2.0) && counts.contains(3.0) && counts.contains(4.0));
}

TEST_F(DropGroupTest, CountRangesBeyond32BitsStayInTheirRange) {
    struct Case {
        int64_t lowest, highest;
    };
    const Case cases[] = {
        {3'000'000'000, 3'000'000'002},  // above the 32-bit range
        {2'147'483'646, 2'147'483'647},  // up to the largest 32-bit value
        {-5, 3'000'000'000},             // across it
    };
    for (const Case& c : cases) {
        // The row is built by hand and given to the manager directly, so the tables need no group
        // with such a range.
        DropGroupConfigData row;
        row.dropGroupID = 99;
        row.dropType = static_cast<int32_t>(eItemType::Gold);
        row.drops = {0, c.lowest, c.highest};
        row.dropCount = {1};
        std::set<double> counts;
        for (int i = 0; i < 200; ++i) {
            const double count = mgr->GetDropItemFromDropGroups({row})->front().ItemCount;
            // All these bounds are far below 2^53, so turning them into doubles is exact and the
            // comparison loses nothing.
            EXPECT_GE(count, static_cast<double>(c.lowest));
            EXPECT_LE(count, static_cast<double>(c.highest));
            counts.insert(count);
        }
        // Staying inside the range is not enough, as a roll stuck at one end would do that too.
        // The second case has only two values to offer, so more than one is the most that can be
        // asked of every case.
        EXPECT_GT(counts.size(), 1u) << c.lowest << " .. " << c.highest;
    }
}

TEST_F(DropGroupTest, ARangeOfPicksIncludesBothEnds) {
    std::map<size_t, int> sizes;  // dropCount [1, 3], repeatable row
    // Only the number of picks matters here, so the tallies of all sequences of the same length
    // are added up.
    for (const auto& [picks, count] : Rolls(16, 300))
        sizes[picks.size()] += count;
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_TRUE(sizes.contains(1) && sizes.contains(3));
}

TEST_F(DropGroupTest, AnUnknownGroupGivesNothing) {
    EXPECT_EQ(mgr->getDropItemListByID(99), std::nullopt);
    EXPECT_TRUE(mgr->GetDropgroupAllDropsInfo(99).empty());
    const auto rows = mgr->GetDropgroupAllDropsInfo(10);
    ASSERT_EQ(rows.size(), 3u);
    // dropIndex runs from 10 to 12 for this group, whereas the ItemIndex of a drop from it is the
    // position within the group, 0 to 2.
    EXPECT_EQ(rows[0].dropIndex, 10);
    EXPECT_EQ(rows[2].dropIndex, 12);
}

TEST_F(DropGroupTest, TheSameSeedRollsTheSameResults) {
    const auto first = Rolls(10, 50);
    engine::EngineConfig config;
    config.seed = 7;
    config.dataDir = dataDir.path();
    // Destroys the old engine before the next one is constructed; the assignment alone would have
    // both alive for a moment. The seed must be the one the base fixture uses, or the second
    // series would not match the first.
    engine.reset();
    engine = std::make_unique<engine::Engine>(config);
    EXPECT_EQ(Rolls(10, 50), first);
}

}  // namespace
}  // namespace economytest
