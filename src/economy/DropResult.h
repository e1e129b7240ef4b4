#pragma once
#include <cstdint>

#include "economy/EconomyTypes.h"

// One rolled reward of a drop group.
struct DropResult {
    int32_t ItemIndex = 0;  // position of the chosen row within its group, from 0
    eItemType ItemType = eItemType::Gold;
    int32_t ItemID = 0;  // element 0 of the row's drops (a car id for a car drop)
    double ItemCount = 0.0;
    float dropProp = 0.0f;
    int32_t DropGroupID = -1;

    // The same row of the same group.
    bool IsEqual(const DropResult& dropResult) const {
        return DropGroupID == dropResult.DropGroupID && ItemIndex == dropResult.ItemIndex;
    }
};
