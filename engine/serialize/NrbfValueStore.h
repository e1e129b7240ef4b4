#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/serialize/NrbfValue.h"

namespace engine::nrbf {

// Holds the values of every object of a graph in a few large blocks instead of one allocation per
// object (a save holds a million two-value objects). What a block holds never moves, so objects
// keep pointers into it.
class ValueStore {
public:
    static constexpr size_t kBlockValues = 4096;

    // Bytes that Allocate(count) would newly take from the heap (0 when the current block holds
    // them), so that a caller can refuse it before it happens.
    size_t CostOf(size_t count) const;
    // `count` null values.
    std::span<Value> Allocate(size_t count);

private:
    // A large object gets a block of its own, so that a block's unused end stays small.
    static bool OwnBlock(size_t count) { return count > kBlockValues / 4; }
    size_t GrownTable() const { return 2 * blocks_.size() + 1; }
    void AddBlock(size_t count);

    std::vector<std::unique_ptr<Value[]>> blocks_;
    size_t used_ = kBlockValues;  // of the last shared block; full when there is none
    Value* shared_ = nullptr;     // the last shared block
};

}  // namespace engine::nrbf
