#include "economy/PlayerData.h"

#include <bit>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Doubles compare by their bits (NaN equals itself, -0 differs from 0) and dates by ticks and kind,
// so that "equal" means "stores the same".
bool SameValue(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
bool SameValue(const engine::DateTime& a, const engine::DateTime& b) {
    return a.ToBinaryRaw() == b.ToBinaryRaw();
}
template <class T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}

}  // namespace

bool PlayerData::operator==(const PlayerData& other) const {
    // Both records list their fields in the same order, so the n-th field of one meets the n-th of the other.
    std::vector<const void*> theirs;
    VisitFields(other, [&](std::string_view, const auto& field) { theirs.push_back(&field); });
    size_t index = 0;
    bool same = true;
    VisitFields(*this, [&](std::string_view, const auto& mine) {
        using Field = std::decay_t<decltype(mine)>;
        same = same && SameValue(mine, *static_cast<const Field*>(theirs[index]));
        ++index;
    });
    return same;
}
