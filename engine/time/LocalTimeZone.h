#pragma once
#include <cstdint>

namespace engine {

// The system time zone (TZ, or /etc/localtime), in whole seconds. A process that changes TZ calls
// tzset() afterwards, as the C library requires.
namespace LocalTimeZone {

// Offset of local time from UTC at the given instant (seconds since the Unix epoch, UTC).
int64_t OffsetAtUtc(int64_t utcSeconds);

// Offset to subtract from a local wall-clock time (written as seconds since the epoch as if it
// were UTC) to get UTC. A time that occurs twice when clocks go back counts as standard time; a
// time skipped when clocks go forward uses the standard offset, as .NET does.
int64_t OffsetAtLocal(int64_t wallSeconds);

}  // namespace LocalTimeZone
}  // namespace engine
