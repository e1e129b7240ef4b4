#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator of a run. Integer ranges exclude the upper bound; float ranges
// include both ends. The same seed gives the same sequence on every platform (no std
// distributions, whose output differs between standard libraries).
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // [minInclusive, maxInclusive]
    float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    float Value();
    uint64_t NextU64();

private:
    uint64_t seed_ = 1;
    uint64_t state_[4] = {};
};

}  // namespace engine
