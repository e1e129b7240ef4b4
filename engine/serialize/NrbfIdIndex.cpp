#include "engine/serialize/NrbfIdIndex.h"

#include <random>

namespace engine::nrbf {

namespace {

uint64_t ProcessSeed() {
    static const uint64_t seed = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) | device();
    }();
    return seed;
}

}  // namespace

size_t IdIndex::Home(int32_t id, size_t size) const {
    // The finaliser of splitmix64 mixes every bit of the keyed id into the low bits.
    uint64_t x = static_cast<uint32_t>(id) + ProcessSeed();
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<size_t>(x) & (size - 1);
}

}  // namespace engine::nrbf
