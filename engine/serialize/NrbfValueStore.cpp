/*
 * Hands out runs of null values from shared 4096-value blocks, with separate blocks for runs above
 * 1024, and prices each request beforehand by the same rules.
 */
#include "engine/serialize/NrbfValueStore.h"

namespace engine::nrbf {

size_t ValueStore::CostOf(size_t count) const {
    if (!OwnBlock(count) && kBlockValues - used_ >= count)
        return 0;
    // A full table is priced at its new size: 3 blocks at capacity 3 grow to 7 pointers, as
    // AddBlock then reserves.
    size_t table = blocks_.size() == blocks_.capacity() ? GrownTable() * sizeof(blocks_[0]) : 0;
    return table + (OwnBlock(count) ? count : kBlockValues) * sizeof(Value);
}

void ValueStore::AddBlock(size_t count) {
    if (blocks_.size() == blocks_.capacity())
        blocks_.reserve(GrownTable());
    blocks_.push_back(std::make_unique<Value[]>(count));
}

std::span<Value> ValueStore::Allocate(size_t count) {
    if (OwnBlock(count)) {
        AddBlock(count);
        return {blocks_.back().get(), count};
    }
    if (kBlockValues - used_ < count) {
        AddBlock(kBlockValues);
        shared_ = blocks_.back().get();
        used_ = 0;
    }
    Value* first = shared_ + used_;
    used_ += count;
    return {first, count};
}

}  // namespace engine::nrbf
