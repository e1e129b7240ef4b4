// Drop groups: the group index and the roll.
#include <algorithm>
#include <limits>

#include "economy/GameDataMgr.h"

namespace {

bool Contains(const std::vector<int32_t>& keys, int32_t key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The pick's row: a fixed row (weight 0) not yet used comes first, otherwise a weighted choice
// among the rows not yet used. -1 when every row is used.
int32_t PickRow(const std::vector<DropGroupConfigData>& rows, const std::vector<int32_t>& used,
                engine::Random& random) {
    int32_t sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (Contains(used, rows[i].dropIndex))
            continue;
        // A fixed row ends the search without a roll, even when weighted rows stand before it. If
        // it allows repeats it is not marked as used and wins the next pick too.
        if (rows[i].weight == 0)
            return static_cast<int32_t>(i);
        sum += rows[i].weight;
    }
    const float r = random.Range(0.0f, static_cast<float>(sum));
    int32_t total = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (Contains(used, rows[i].dropIndex))
            continue;
        total += rows[i].weight;
        // With weights 30 and 70 and r = 45 the running total is 30, then 100, so the second row
        // is taken.
        if (r <= static_cast<float>(total))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// A whole number from lowest to highest, both included. Counts are 64-bit: a range beyond 32 bits
// is drawn from the generator's 64-bit output instead of being cut to 32 bits.
int64_t CountInRange(int64_t lowest, int64_t highest, engine::Random& random) {
    // The upper bound passed to Range is exclusive, hence the + 1; highest must stay below the
    // 32-bit maximum or the + 1 would overflow.
    if (lowest >= std::numeric_limits<int32_t>::min() && highest < std::numeric_limits<int32_t>::max())
        return random.Range(static_cast<int32_t>(lowest), static_cast<int32_t>(highest) + 1);
    if (highest <= lowest)
        return lowest;
    // Unsigned arithmetic, as the distance can exceed the signed range. From 0 to 4999999999 the
    // span is 5000000000 and the offset runs from 0 to 4999999999. The full 64-bit range wraps to
    // 0, which must not reach the % below.
    const uint64_t span = static_cast<uint64_t>(highest) - static_cast<uint64_t>(lowest) + 1;  // 0: all
    const uint64_t offset = span == 0 ? random.NextU64() : random.NextU64() % span;
    return static_cast<int64_t>(static_cast<uint64_t>(lowest) + offset);
}

double DropCount(const DropGroupConfigData& row, double inCountRate, engine::Random& random) {
    const std::vector<int64_t>& drops = row.drops;
    // Two entries are the item ID and a fixed count, which the rate multiplies: 500 at rate 2
    // gives 1000. Three are the ID and a count range, where the rate is not applied.
    if (drops.size() == 2)
        return static_cast<double>(drops[1]) * inCountRate;
    if (drops.size() == 3)
        return static_cast<double>(CountInRange(drops[1], drops[2], random));
    return 0.0;
}

}  // namespace

void GameDataMgr::InitDropGroupDic() {
    // Cleared first so that a second call does not append the rows twice. Rows keep table order
    // within their group, and ItemIndex refers to it.
    dictGroupConfigs.clear();
    for (const DropGroupConfigData& row : Config().getAllDropGroupConfigData())
        dictGroupConfigs[row.dropGroupID].push_back(row);
}

std::optional<std::vector<DropResult>> GameDataMgr::getDropItemListByID(int32_t inID, double inCountRate) {
    auto it = dictGroupConfigs.find(inID);
    if (it == dictGroupConfigs.end() || it->second.empty())
        return std::nullopt;
    return GetDropItemFromDropGroups(it->second, inCountRate);
}

std::optional<std::vector<DropResult>> GameDataMgr::GetDropItemFromDropGroups(
    const std::vector<DropGroupConfigData>& listDropGroups, double inCountRate) {
    engine::Random& random = Rng();
    // The first row alone decides the number of picks: one entry is a fixed number, two are a
    // range with both ends included, so 1 and 3 give 1 to 3.
    const std::vector<int32_t>& dropCount = listDropGroups.at(0).dropCount;
    const int32_t picks =
        dropCount.size() == 1 ? dropCount.at(0) : random.Range(dropCount.at(0), dropCount.at(1) + 1);

    // Holds dropIndex values, not positions, so rows that share a dropIndex are ruled out
    // together.
    std::vector<int32_t> used;
    std::vector<DropResult> results;
    for (int32_t pick = 0; pick < picks; ++pick) {
        const int32_t index = PickRow(listDropGroups, used, random);
        if (index < 0)
            continue;
        const DropGroupConfigData& row = listDropGroups[static_cast<size_t>(index)];
        DropResult result;
        result.ItemIndex = index;
        result.DropGroupID = row.dropGroupID;
        result.ItemType = static_cast<eItemType>(row.dropType);
        result.ItemID = static_cast<int32_t>(row.drops.at(0));
        result.ItemCount = DropCount(row, inCountRate, random);
        results.push_back(result);
        if (row.allowRepeat == 0)
            used.push_back(row.dropIndex);
    }
    // No item, for example after 0 picks, is reported like an unknown group: as nullopt, not as an
    // empty list.
    if (results.empty())
        return std::nullopt;
    return results;
}

std::vector<DropGroupConfigData> GameDataMgr::GetDropgroupAllDropsInfo(int32_t nDropGroupID) const {
    auto it = dictGroupConfigs.find(nDropGroupID);
    return it != dictGroupConfigs.end() ? it->second : std::vector<DropGroupConfigData>{};
}
