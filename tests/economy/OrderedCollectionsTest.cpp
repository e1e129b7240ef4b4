#include <gtest/gtest.h>

#include <vector>

#include "economy/OrderedMap.h"
#include "economy/OrderedSet.h"

namespace {

// Removing from the front, middle or back keeps the order of the rest, and every key that is
// left is still found with its own value; a key added again goes to the end.
TEST(OrderedCollections, RemovalKeepsOrderAndEveryLookup) {
    for (int removed : {10, 30, 50}) {
        SCOPED_TRACE(removed);
        OrderedMap<int, int> map;
        OrderedSet<int> set;
        for (int key : {10, 20, 30, 40, 50}) {
            map.Add(key, key * 2);
            set.Add(key);
        }
        ASSERT_TRUE(map.Remove(removed));
        ASSERT_TRUE(set.Remove(removed));
        EXPECT_FALSE(map.ContainsKey(removed));
        EXPECT_FALSE(set.Contains(removed));
        std::vector<int> mapKeys, setKeys;
        for (const auto& [key, value] : map) {
            mapKeys.push_back(key);
            ASSERT_NE(map.Find(key), nullptr);
            EXPECT_EQ(*map.Find(key), key * 2);
        }
        for (int key : set) {
            setKeys.push_back(key);
            EXPECT_TRUE(set.Contains(key));
        }
        EXPECT_EQ(mapKeys, setKeys);
        EXPECT_EQ(mapKeys.size(), 4u);

        map.Set(removed, 1);
        set.Add(removed);
        EXPECT_EQ(map.begin()[4].first, removed);
        EXPECT_EQ(set.begin()[4], removed);
        map.Set(20, 7);  // setting a present key keeps its place
        EXPECT_EQ(*map.Find(20), 7);
        EXPECT_EQ(map.Count(), 5u);
        EXPECT_FALSE(map.Add(40, 0));
        EXPECT_FALSE(set.Add(40));
    }
}

// Taking entries out in one pass leaves what removing them one by one leaves: the same entries in
// the same order, every key found, the same history; the taken ones come out in their order.
TEST(OrderedCollections, TakingEntriesMatchesRemovingThemOneByOne) {
    OrderedMap<int, int> taken;
    for (int key : {5, 10, 15, 20, 25, 30, 35})
        taken.Add(key, key * 2);
    OrderedMap<int, int> removed = taken;
    const auto odd = [](int key) { return key % 2 != 0; };
    const std::vector<std::pair<int, int>> out = taken.TakeIf(odd);
    for (int key : {5, 15, 25, 35})
        removed.Remove(key);
    EXPECT_EQ(out, (std::vector<std::pair<int, int>>{{5, 10}, {15, 30}, {25, 50}, {35, 70}}));
    EXPECT_EQ(taken, removed);
    EXPECT_EQ(taken.History().Version(), removed.History().Version());
    for (const auto& [key, value] : removed)
        EXPECT_EQ(taken.At(key), value);
    EXPECT_FALSE(taken.ContainsKey(15));
    EXPECT_TRUE(taken.Add(15, 1));
    EXPECT_EQ(taken.begin()[3].first, 15);
}

TEST(OrderedCollections, ClearForgetsEveryKey) {
    OrderedMap<int, bool> map;
    OrderedSet<int> set;
    map.Add(1, true);
    set.Add(1);
    map.Clear();
    set.Clear();
    EXPECT_FALSE(map.ContainsKey(1));
    EXPECT_FALSE(set.Contains(1));
    EXPECT_TRUE(map.Add(1, false));
    EXPECT_TRUE(set.Add(1));
}

}  // namespace
