#include "engine/time/LocalTimeZone.h"

#include <ctime>
#include <mutex>

namespace engine::LocalTimeZone {

namespace {

struct ZoneAt {
    int64_t offset = 0;
    bool dst = false;
};

ZoneAt ZoneAtUtc(int64_t utcSeconds) {
    static std::once_flag loaded;
    std::call_once(loaded, [] { ::tzset(); });
    const time_t t = static_cast<time_t>(utcSeconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return {};
    return {local.tm_gmtoff, local.tm_isdst > 0};
}

}  // namespace

int64_t OffsetAtUtc(int64_t utcSeconds) {
    return ZoneAtUtc(utcSeconds).offset;
}

int64_t OffsetAtLocal(int64_t wallSeconds) {
    constexpr int64_t kDay = 86400;
    // Offsets change at most once around any given day, so the zone a day before and a day after
    // the wall-clock time gives every offset that can apply to it.
    const ZoneAt before = ZoneAtUtc(wallSeconds - kDay);
    const ZoneAt after = ZoneAtUtc(wallSeconds + kDay);
    const bool beforeFits = OffsetAtUtc(wallSeconds - before.offset) == before.offset;
    const bool afterFits = OffsetAtUtc(wallSeconds - after.offset) == after.offset;
    if (beforeFits && !afterFits)
        return before.offset;
    if (afterFits && !beforeFits)
        return after.offset;
    // Both fit (the hour repeated when clocks go back) or neither (the hour skipped when they go
    // forward): standard time.
    if (before.dst && !after.dst)
        return after.offset;
    return before.offset;
}

}  // namespace engine::LocalTimeZone
