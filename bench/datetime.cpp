// Date and time work that runs per save, per JSON form and per time-source answer.
#include "engine/time/DateTime.h"

#include <benchmark/benchmark.h>

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Times DateTime's calendar fields, addition, conversion to universal time and text forms, one
// benchmark each; all but HttpDate start from this fixed local time.
const DateTime kValue(639335807991234567, DateTimeKind::Local);

void CalendarFields(benchmark::State& state) {
    int64_t ticks = kValue.Ticks();
    for (auto _ : state) {
        const DateTime value(ticks, DateTimeKind::Local);
        benchmark::DoNotOptimize(value.Year() + value.Month() + value.Day() + value.DayOfYear());
        // Moves seven hours on each round so that the fields are worked out for changing dates;
        // the modulo wraps the ticks before they reach MaxTicks.
        ticks = (ticks + engine::TimeSpan::TicksPerHour * 7) % DateTime::MaxTicks;
    }
}
BENCHMARK(CalendarFields);

void AddSeconds(benchmark::State& state) {
    DateTime value = kValue;
    // Each sum is the start of the next, so the additions form a chain: 60 rounds move the value
    // by 0.96 seconds.
    for (auto _ : state)
        benchmark::DoNotOptimize(value = value.AddSeconds(0.016));
}
BENCHMARK(AddSeconds);

void LocalToUniversal(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kValue.ToUniversalTime());
}
BENCHMARK(LocalToUniversal);

void RoundTripText(benchmark::State& state) {
    const DateTime utc = DateTime::SpecifyKind(kValue, DateTimeKind::Utc);
    for (auto _ : state)
        benchmark::DoNotOptimize(DateTime::ParseRoundTrip(utc.ToRoundTrip()));
}
BENCHMARK(RoundTripText);

void HttpDate(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ParseHttpDate("Sun, 20 Dec 2026 10:30:05 GMT"));
}
BENCHMARK(HttpDate);

}  // namespace
