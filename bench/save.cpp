// The save's cost on the main thread: serialising the record (every save, about once a second)
// and reading it (at start), measured on the well-played "rich" record; and the heap that reading
// and writing the largest record a save may hold take.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/serialize/NrbfReader.h"
#include "engine/storage/AtomicFile.h"

// ---- heap accounting: every operator new of this program counts its block -----------------

namespace {

std::atomic<size_t> gLiveBytes{0};
std::atomic<size_t> gPeakBytes{0};
std::atomic<size_t> gAllocatedBytes{0};

void* CountedNew(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const size_t bytes = malloc_usable_size(block);
    gAllocatedBytes += bytes;
    const size_t live = gLiveBytes += bytes;
    size_t peak = gPeakBytes.load();
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void CountedDelete(void* block) noexcept {
    if (!block)
        return;
    gLiveBytes -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(size_t size) {
    return CountedNew(size);
}
void* operator new[](size_t size) {
    return CountedNew(size);
}
void operator delete(void* block) noexcept {
    CountedDelete(block);
}
void operator delete[](void* block) noexcept {
    CountedDelete(block);
}
void operator delete(void* block, size_t) noexcept {
    CountedDelete(block);
}
void operator delete[](void* block, size_t) noexcept {
    CountedDelete(block);
}

namespace {

// The heap a piece of work takes beyond what was live when it started: its peak and all it
// allocated, reported as counters per input byte.
class HeapUse {
public:
    HeapUse() : live_(gLiveBytes.load()), allocated_(gAllocatedBytes.load()) { gPeakBytes = live_; }

    void Report(benchmark::State& state, size_t inputBytes) const {
        const auto input = static_cast<double>(inputBytes);
        const auto peak = static_cast<double>(gPeakBytes.load() - live_);
        const auto allocated = static_cast<double>(gAllocatedBytes.load() - allocated_);
        state.counters["input_MiB"] = input / (1 << 20);
        state.counters["peak_MiB"] = peak / (1 << 20);
        state.counters["peak_per_input_byte"] = peak / input;
        state.counters["allocated_per_input_byte"] = allocated / input;
    }

private:
    size_t live_;
    size_t allocated_;
};

// About the largest record a save may hold (15.7 MiB of the 16 MiB the game reads): many tutorial
// steps, cars and decorated parks, each map in its densest form.
const PlayerData& LargestRecord() {
    static const PlayerData record = [] {
        PlayerData data;
        data.nVersion = DataVersion::VERSION_CURRENT;
        for (int32_t id = 1; id <= 200000; ++id)
            data.mDicGuideData.Add(id, id % 2 == 0);
        for (int32_t id = 1; id <= 235000; ++id) {
            CarData car(id);
            car.nLvl = 1 + id % 50;
            data.dicOwnCarData.Add(id, car);
        }
        for (int32_t id = 1; id <= 1000; ++id) {
            ParkData park(id);
            for (int32_t type = 0; type < 300; ++type)
                park.dicDecorateLvl.Add(type, 1 + type % 9);
            data.dicOwnParkData.Add(id, std::move(park));
            data.UnlockParkIDs.Add(id);
        }
        return data;
    }();
    return record;
}

const std::vector<uint8_t>& LargestSave() {
    static const std::vector<uint8_t> bytes = PlayerDataNrbf::Serialize(LargestRecord());
    return bytes;
}

// Reading the largest save as the game does at start: the stream's graph, then the record.
void ReadLargestSave(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = LargestSave();
    for (auto _ : state) {
        HeapUse use;
        PlayerData loaded;
        std::string error;
        if (!PlayerDataNrbf::Deserialize(bytes, loaded, error))
            state.SkipWithError(error.c_str());
        use.Report(state, bytes.size());
    }
}
BENCHMARK(ReadLargestSave)->Unit(benchmark::kMillisecond);

// The stream's graph alone, as the support tool's listing holds it.
void ReadLargestSaveGraph(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = LargestSave();
    for (auto _ : state) {
        HeapUse use;
        engine::nrbf::Graph graph;
        std::string error;
        if (!engine::nrbf::ReadGraph(bytes, graph, error))
            state.SkipWithError(error.c_str());
        use.Report(state, bytes.size());
    }
}
BENCHMARK(ReadLargestSaveGraph)->Unit(benchmark::kMillisecond);

// Writing the largest record, as every save does.
void WriteLargestSave(benchmark::State& state) {
    const PlayerData& record = LargestRecord();
    size_t written = 0;
    for (auto _ : state) {
        HeapUse use;
        written = PlayerDataNrbf::Serialize(record).size();
        use.Report(state, written);
    }
}
BENCHMARK(WriteLargestSave)->Unit(benchmark::kMillisecond);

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
