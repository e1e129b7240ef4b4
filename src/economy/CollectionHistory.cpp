/*
 * Works out bucket counts by stepping through a table of primes and counts changes alongside.
 * Additions can enlarge the table, while removing and clearing leave its size alone. OnAdd must
 * run before the entry goes in, because the old count tells whether the table is full. Restore
 * falls back on BucketsFor, which replays the growth from empty.
 */
#include "economy/CollectionHistory.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// .NET's HashHelpers skips primes p with (p - 1) divisible by this.
constexpr int32_t kHashPrime = 101;
// Bucket counts read from a save above this are not trusted (far beyond any real record).
constexpr int32_t kMaxRestoredBuckets = 1 << 20;

bool IsPrime(int32_t candidate) {
    if ((candidate & 1) == 0)
        return candidate == 2;
    // The product is taken in 64 bits because it could overflow for candidates near INT_MAX.
    for (int32_t divisor = 3; static_cast<int64_t>(divisor) * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0)
            return false;
    }
    return true;
}

// HashHelpers.ExpandPrime: the size after growing a full table of `oldSize`.
int32_t ExpandPrime(int32_t oldSize) {
    // Doubles, then rounds up to a listed prime: 3 becomes 6, then 7; 7 becomes 14, then 17.
    // Doubling in 64 bits and capping keeps the cast in range.
    int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    return CollectionHistory::GetPrime(static_cast<int32_t>(std::min<int64_t>(newSize, 0x7FEFFFFD)));
}

}  // namespace

int32_t CollectionHistory::GetPrime(int32_t min) {
    for (int32_t prime : kPrimes) {
        if (prime >= min)
            return prime;
    }
    // Reached only when min is above the last table entry; `| 1` starts the search at an odd
    // number.
    for (int32_t i = min | 1; i < INT_MAX; i += 2) {
        if (IsPrime(i) && (i - 1) % kHashPrime != 0)
            return i;
    }
    return min;
}

int32_t CollectionHistory::BucketsFor(size_t count) {
    if (count == 0)
        return 0;
    int32_t buckets = GetPrime(0);
    while (static_cast<size_t>(buckets) < count)
        buckets = ExpandPrime(buckets);
    return buckets;
}

void CollectionHistory::OnAdd(size_t count) {
    if (buckets_ == 0) {
        buckets_ = GetPrime(0);
    } else if (count >= static_cast<size_t>(buckets_)) {
        // With 3 buckets, the fourth entry arrives with count 3 and grows the table to 7.
        buckets_ = ExpandPrime(static_cast<int32_t>(count));
    }
    ++version_;
}

void CollectionHistory::OnClear(size_t count) {
    if (count > 0)
        ++version_;
}

void CollectionHistory::Restore(int32_t version, int32_t buckets, size_t count) {
    version_ = version;
    // The sign is tested before the cast, which would turn a negative number into a huge one. For
    // 10 entries, a saved 5 is refused and BucketsFor goes 3, 7, 17.
    bool plausible = buckets >= 0 && buckets <= kMaxRestoredBuckets && static_cast<size_t>(buckets) >= count;
    buckets_ = plausible ? buckets : BucketsFor(count);
}
