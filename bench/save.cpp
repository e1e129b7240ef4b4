// The save's cost on the main thread: serialising the record (every save, about once a second)
// and reading it (at start), measured on the well-played "rich" record.
#include <benchmark/benchmark.h>

#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/AtomicFile.h"

namespace {

// Times writing and reading the save format, and writing the JSON form. The first three benchmarks
// get the fixture's raw bytes and its decoded record from LoadRich before their loops, which keeps
// file access out of the measured time. The last one builds its own record to show how reading
// scales with the size of a set.
const std::string kRichSave = std::string(PARKLOOP_DEFAULT_ASSETS) + "/../tests/fixtures/save/rich.data";

// Accepts files up to 1 << 20 = 1,048,576 bytes. On failure the benchmark is already marked as
// skipped, and the caller must return without entering its loop.
bool LoadRich(benchmark::State& state, std::vector<uint8_t>& bytes, PlayerData& record) {
    std::string error;
    if (engine::ReadWholeFile(kRichSave, 1 << 20, bytes, error) &&
        PlayerDataNrbf::Deserialize(bytes, record, error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void SerializeRecord(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    PlayerData record;
    if (!LoadRich(state, bytes, record))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerDataNrbf::Serialize(record));
    // Throughput is based on the size of the fixture file, not on the length of what Serialize
    // returns.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(SerializeRecord);

void ParseRecord(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    PlayerData record;
    if (!LoadRich(state, bytes, record))
        return;
    std::string error;
    for (auto _ : state) {
        // A new record each round keeps the decoder from meeting earlier contents; building and
        // destroying it is part of the measured time.
        PlayerData loaded;
        benchmark::DoNotOptimize(PlayerDataNrbf::Deserialize(bytes, loaded, error));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ParseRecord);

void RecordToJson(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    PlayerData record;
    if (!LoadRich(state, bytes, record))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerDataJson::Write(record));
}
BENCHMARK(RecordToJson);

}  // namespace

// Start-up with a record whose integer set holds state.range(0) elements: reading must grow
// linearly with the set.
void ParseRecordWithLargeSet(benchmark::State& state) {
    // Multiples of 7 are all distinct, so the set holds exactly range(0) elements. The largest,
    // 319,999 * 7 = 2,239,993, fits an int32_t.
    PlayerData record;
    for (int32_t i = 0; i < state.range(0); ++i)
        record.UnlockCarIDs.Add(i * 7);
    const std::vector<uint8_t> bytes = PlayerDataNrbf::Serialize(record);
    std::string error;
    for (auto _ : state) {
        PlayerData loaded;
        if (!PlayerDataNrbf::Deserialize(bytes, loaded, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(loaded);
    }
    // Ties the measured time to the element count, which Complexity needs to fit a line through
    // the three sizes. Each size doubles the one before, so linear reading shows as doubled times.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseRecordWithLargeSet)
    ->Arg(80000)
    ->Arg(160000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
