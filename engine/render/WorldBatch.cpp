/*
 * Splits items into opaque and transparent, then writes all instances into one array, with draws
 * that each cover a consecutive range of it. Opaque items are grouped to save draws; transparent
 * ones follow, farthest from the eye first, so that blending layers correctly.
 */
#include "engine/render/WorldBatch.h"

#include <algorithm>
#include <map>
#include <utility>

namespace engine::render {

namespace {

void Append(WorldDrawList& list, const WorldItem& item, bool mergeWithLast) {
    // A draw can grow only at the end of the instance array, so only the last one is a candidate
    // for merging.
    if (!mergeWithLast || list.draws.empty() || list.draws.back().primitive != item.primitive ||
        list.draws.back().lit != item.lit || list.draws.back().transparent != item.transparent)
        list.draws.push_back({item.primitive, item.lit, item.transparent, list.instances.size(), 0});
    list.instances.push_back({item.model, item.color});
    ++list.draws.back().count;
}

}  // namespace

WorldDrawList BuildWorldDraws(const std::vector<WorldItem>& items, const glm::vec3& eye) {
    WorldDrawList list;
    list.instances.reserve(items.size());
    // Opaque: grouped by primitive and lighting, in the order each group was first seen.
    std::map<std::pair<const GpuPrimitive*, bool>, std::vector<const WorldItem*>> groups;
    // The map sorts by pointer value, so first-seen order is kept separately.
    std::vector<std::pair<const GpuPrimitive*, bool>> order;
    std::vector<std::pair<float, const WorldItem*>> blended;
    for (const WorldItem& item : items) {
        if (item.transparent) {
            // Column 3 of the model matrix is its translation. Squared distance sorts the same as
            // distance.
            const glm::vec3 origin(item.model[3]);
            blended.push_back({glm::dot(origin - eye, origin - eye), &item});
            continue;
        }
        auto key = std::make_pair(item.primitive, item.lit);
        auto& group = groups[key];
        if (group.empty())
            order.push_back(key);
        group.push_back(&item);
    }
    for (const auto& key : order) {
        bool first = true;
        for (const WorldItem* item : groups[key]) {
            Append(list, *item, !first);
            first = false;
        }
    }
    // Stable, so items at equal distance keep their input order.
    std::stable_sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Only neighbours in depth order merge: primitives A, A, B, A take three draws.
    for (const auto& [distance, item] : blended)
        Append(list, *item, true);
    return list;
}

}  // namespace engine::render
