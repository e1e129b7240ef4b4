// Start-up cost of the balance tables: every table decrypted, split and parsed into its records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "config/CSVConverter.h"
#include "config/ConfigDataMgr.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = PARKLOOP_DEFAULT_ASSETS;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool ShipsTables() {
    return fs::exists(kAssets / "Config" / "GlobalConfig.txt");
}

// The shipped tables, or the test fixture's small set encrypted, held in memory so that the
// benchmark measures the cipher and the parsing rather than the disk.
TableSource StoredTablesInMemory() {
    std::map<std::string, TableSource::Text, std::less<>> texts;
    for (const std::string& name : ConfigTableNames()) {
        std::string stored =
            ShipsTables() ? ReadBytes(kAssets / "Config" / (name + ".txt"))
                          : CSVConverter::EncryptTable(ReadBytes(
                                kAssets.parent_path() / "tests/fixtures/tables/base" / (name + ".csv")));
        texts.emplace(name, TableSource::Text{std::move(stored), TableSource::Form::Encrypted});
    }
    return TableSource::FromTexts(std::move(texts));
}

void LoadAllTables(benchmark::State& state) {
    TableSource source = StoredTablesInMemory();
    for (auto _ : state) {
        ConfigDataMgr registry(source);
        benchmark::DoNotOptimize(registry.getAllParkLvlConfigData().data());
    }
    state.SetLabel(ShipsTables() ? "assets/Config" : "test fixture tables");
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMicrosecond);

// The same with the files read from the assets folder, as at start-up.
void LoadAllTablesFromDisk(benchmark::State& state) {
    if (!ShipsTables()) {
        state.SkipWithError("no tables in assets/Config");
        return;
    }
    TableSource source = TableSource::FromFolder(kAssets / "Config");
    for (auto _ : state) {
        ConfigDataMgr registry(source);
        benchmark::DoNotOptimize(registry.getAllParkLvlConfigData().data());
    }
}
BENCHMARK(LoadAllTablesFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
