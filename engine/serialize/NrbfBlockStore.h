#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine::nrbf {

// Holds the values of every object of a graph in a few large blocks instead of one allocation per
// object (a save holds a million two-value objects). What a block holds never moves, so objects
// keep spans of it.
template <class T>
class BlockStore {
public:
    static constexpr size_t kBlockItems = 4096;

    // Bytes that Allocate(count) would newly take from the heap (0 when the current block holds
    // them), so that a caller can refuse it before it happens.
    size_t CostOf(size_t count) const {
        if (!OwnBlock(count) && kBlockItems - used_ >= count)
            return 0;
        size_t table = blocks_.size() == blocks_.capacity() ? GrownTable() * sizeof(blocks_[0]) : 0;
        return table + (OwnBlock(count) ? count : kBlockItems) * sizeof(T);
    }

    // `count` value-initialised items.
    std::span<T> Allocate(size_t count) {
        if (count == 0)
            return {};
        if (OwnBlock(count)) {
            AddBlock(count);
            return {blocks_.back().get(), count};
        }
        if (kBlockItems - used_ < count) {
            AddBlock(kBlockItems);
            shared_ = blocks_.back().get();
            used_ = 0;
        }
        T* first = shared_ + used_;
        used_ += count;
        return {first, count};
    }

private:
    // A large object gets a block of its own, so that a block's unused end stays small.
    static bool OwnBlock(size_t count) { return count > kBlockItems / 4; }
    size_t GrownTable() const { return 2 * blocks_.size() + 1; }

    void AddBlock(size_t count) {
        if (blocks_.size() == blocks_.capacity())
            blocks_.reserve(GrownTable());
        blocks_.push_back(std::make_unique<T[]>(count));
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t used_ = kBlockItems;  // of the last shared block; full when there is none
    T* shared_ = nullptr;        // the last shared block
};

}  // namespace engine::nrbf
