// The economy's hot paths on the shipped balance tables: the gold of one car round (every car
// arrival), the income estimate of a full park (rewards and screens) and a plain save that writes
// (its main-thread part: the record is serialised there and handed to the writer).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "config/ConfigDataMgr.h"
#include "config/TableSource.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "services/FileUtils.h"
#include "services/TimeHandler.h"

namespace {

namespace fs = std::filesystem;

const ConfigDataMgr& ShippedTables() {
    static const ConfigDataMgr* tables = new ConfigDataMgr(
        TableSource::FromFolder(fs::path(PARKLOOP_DEFAULT_ASSETS).parent_path() / "tools/tables"));
    return *tables;
}

// The analytics of the set-up are of no interest here.
class SilentSDKHandler final : public ISDKHandler {
public:
    void Event(const std::string&, const std::map<std::string, std::string>&) override {}
    void Event_LevelStart(int32_t) override {}
    void Event_LevelEnd(int32_t, bool) override {}
    void Event_OnUpdatePlayerLevel(int32_t) override {}
    void SaveGameData(const std::string&, SaveResult) override {}
};

class BenchGameDataMgr : public GameDataMgr {
public:
    BenchGameDataMgr() : GameDataMgr(ShippedTables()) {}
    using GameDataMgr::MutablePlayerData;
};

// A headless engine, a trusted clock moved by hand, a save folder of its own and a player whose park 1
// drives 36 cars (every car of the table, the first one again for the slots beyond them).
class Economy {
public:
    Economy() : saveDir_(fs::temp_directory_path() / "parkloop-bench-economy") {
        fs::create_directories(saveDir_);
        engine::EngineConfig config;
        config.dataDir = saveDir_;
        engine_ = std::make_unique<engine::Engine>(config);
        FileUtils::Ins().SetWriteDirectory(saveDir_);
        SDKMgr::Init(std::make_shared<SilentSDKHandler>());
        TimeHandlerHost host;
        host.realtimeSinceStartup = [this] { return seconds; };
        TimeHandler::Configure(std::move(host), TimeSourceSettings{});
        TimeHandler::GameStartTime = engine::DateTime(2024, 3, 10, 10, 0, 0, engine::DateTimeKind::Local);

        mgr.InitPlayerData();
        for (const CarConfigData& car : ShippedTables().getAllCarConfigData())
            mgr.AddCarData(car.ID);
        ParkData& park = mgr.MutablePlayerData().dicOwnParkData.At(1);
        park.nCarcountLvl = 36;
        park.nQueueLvl = 20;
        park.nIncomeLvl = 10;
        park.nSpeedLvl = 10;
        mgr.DoAddParkDecorateLvl(1, eDecorateType::Cup);
        mgr.DoAddParkDecorateLvl(1, eDecorateType::Light);
        mgr.AddGoldx2Time();
    }
    ~Economy() {
        mgr.Files().Flush();
        TimeHandler::Reset();
        SDKMgr::Init(nullptr);
        std::error_code error;
        fs::remove_all(saveDir_, error);
    }

    double seconds = 0.0;
    BenchGameDataMgr mgr;

private:
    fs::path saveDir_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_GetParkGoldPerRound(benchmark::State& state) {
    Economy economy;
    for (auto _ : state)
        benchmark::DoNotOptimize(economy.mgr.GetParkGoldPerRound(1, 2));
}
BENCHMARK(BM_GetParkGoldPerRound);

void BM_GetParkIncomePerSec_36Cars(benchmark::State& state) {
    Economy economy;
    for (auto _ : state)
        benchmark::DoNotOptimize(economy.mgr.GetParkIncomePerSec(1));
}
BENCHMARK(BM_GetParkIncomePerSec_36Cars);

void BM_SaveGameDataThatWrites(benchmark::State& state) {
    Economy economy;
    int64_t calls = 0;
    for (auto _ : state) {
        economy.seconds += 1.0;  // a second later: the plain save writes
        economy.mgr.SaveGameData(false);
        if (++calls % 256 == 0) {
            state.PauseTiming();
            economy.mgr.Files().Flush();  // the writer keeps up in play; here it is given time to
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SaveGameDataThatWrites);

}  // namespace
