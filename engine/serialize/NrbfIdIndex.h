#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::nrbf {

// Finds an object's (or a library's) position in stream order by its id: an open-addressing
// table of positions, 4 bytes a slot and at least half of them empty, that compares ids through
// `idAt(position)` rather than storing them again. A million objects take 8 to 16 MB instead of
// the 40 MB of a node-based map. The ids come from the file, so the hash is keyed by a random
// seed of the process: a file cannot be made to pile its ids onto one slot.
class IdIndex {
public:
    // Bytes that adding one more id would newly take (when the table grows).
    size_t CostOfAdd() const { return NeedsGrowth() ? GrownSize() * sizeof(uint32_t) : 0; }
    // Bytes the table takes.
    size_t Bytes() const { return slots_.size() * sizeof(uint32_t); }

    template <class IdAt>
    std::optional<uint32_t> Find(int32_t id, IdAt idAt) const {
        if (slots_.empty())
            return std::nullopt;
        for (size_t slot = Home(id, slots_.size());; slot = Next(slot, slots_.size())) {
            if (slots_[slot] == kEmpty)
                return std::nullopt;
            if (idAt(slots_[slot] - 1) == id)
                return slots_[slot] - 1;
        }
    }

    // Adds the id of the item at `position`; false when the id is present.
    template <class IdAt>
    bool Add(int32_t id, uint32_t position, IdAt idAt) {
        if (Find(id, idAt))
            return false;
        if (NeedsGrowth())
            Grow(idAt);
        Place(slots_, id, position);
        ++count_;
        return true;
    }

private:
    static constexpr uint32_t kEmpty = 0;  // slots hold position + 1

    // The slot an id starts its search at in a table of `size` slots (a power of two).
    size_t Home(int32_t id, size_t size) const;
    static size_t Next(size_t slot, size_t size) { return (slot + 1) & (size - 1); }
    void Place(std::vector<uint32_t>& slots, int32_t id, uint32_t position) const {
        size_t slot = Home(id, slots.size());
        while (slots[slot] != kEmpty)
            slot = Next(slot, slots.size());
        slots[slot] = position + 1;
    }

    bool NeedsGrowth() const { return 2 * (count_ + 1) > slots_.size(); }
    size_t GrownSize() const { return slots_.empty() ? 16 : 2 * slots_.size(); }

    template <class IdAt>
    void Grow(IdAt idAt) {
        std::vector<uint32_t> grown(GrownSize(), kEmpty);
        for (uint32_t entry : slots_) {
            if (entry != kEmpty)
                Place(grown, idAt(entry - 1), entry - 1);
        }
        slots_ = std::move(grown);
    }

    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

}  // namespace engine::nrbf
