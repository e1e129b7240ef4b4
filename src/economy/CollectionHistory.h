#pragma once
#include <cstddef>
#include <cstdint>

// What .NET's Dictionary and HashSet write besides their entries: a change counter and the size
// of their bucket table (0 while nothing was ever added). The save format carries both, so the
// insertion-ordered containers keep them as a .NET collection with the same history would.
class CollectionHistory {
public:
    int32_t Version() const { return version_; }
    int32_t Buckets() const { return buckets_; }
    bool EverUsed() const { return buckets_ > 0; }

    // Before adding an entry to a collection of `count` entries.
    void OnAdd(size_t count);
    void OnRemove() { ++version_; }
    void OnClear(size_t count);

    // Takes the values read from a save. A bucket count that could not hold `count` entries,
    // or is implausibly large, is replaced by the size .NET would have grown to.
    void Restore(int32_t version, int32_t buckets, size_t count);

    // The prime table size .NET's HashHelpers.GetPrime gives for at least `min` buckets.
    static int32_t GetPrime(int32_t min);
    // The bucket count after adding `count` entries one by one to a new collection.
    static int32_t BucketsFor(size_t count);

private:
    int32_t version_ = 0;
    int32_t buckets_ = 0;
};
