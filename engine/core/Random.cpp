/*
 * Generates repeatable pseudo-random numbers from four 64-bit words of state. Seed fills the state
 * and NextU64 advances it; the ranges and Value draw through NextU64, so adding or removing a draw
 * anywhere shifts the results that follow.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    // k must be from 1 to 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

constexpr uint32_t kUnitSteps = (1u << 24) - 1;  // Value() takes 2^24 evenly spaced values in [0, 1]

}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    // SplitMix64 advances its argument, so it works on a copy and seed_ stays as given. Its four
    // outputs differ, so even seed 0 cannot leave the state all zero, where the generator would be
    // stuck.
    uint64_t x = seed;
    for (auto& word : state_)
        word = SplitMix64(x);
}

uint64_t Random::NextU64() {
    // xoshiro256**
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    // No draw is made here, so an empty range does not advance the sequence.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, because the span can reach 2^32 - 1, too large for int32_t.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased, and the same on every platform.
    const uint64_t threshold = (0 - span) % span;
    // threshold is 2^64 mod span: for a span of 10 it is 6, so products whose low half is 0 to 5
    // are drawn again. The high half is the result, from 0 to span - 1.
    unsigned __int128 product;
    do {
        product = static_cast<unsigned __int128>(NextU64()) * span;
    } while (static_cast<uint64_t>(product) < threshold);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(product >> 64));
}

float Random::Value() {
    return static_cast<float>(NextU64() >> 40) / static_cast<float>(kUnitSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double unit = static_cast<double>(NextU64() >> 40) / kUnitSteps;
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    // Narrowing to float may round past an end, which the clamp undoes; taking min and max first
    // lets the ends come in either order.
    return std::clamp(static_cast<float>(value), lo, hi);
}

}  // namespace engine
