// One headless frame of the largest park at its highest levels, and a simulated hour of play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "config/ConfigDataMgr.h"
#include "core/GameComponents.h"
#include "core/GameRun.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "park/Park.h"
#include "services/FileUtils.h"
#include "services/TimeHandler.h"
#include "sim/FlyItemStandIn.h"
#include "sim/SimFormMgr.h"
#include "ui/FormMgr.h"

namespace {

// Measures the game at two scales. The frame benchmark builds an engine by hand, sets up the
// process-wide FormMgr, TimeHandler and GameDataMgr, raises the last park in the table to its top
// levels with MaxOut, plays it in untimed and then times single frames. The hour benchmark goes
// through RunGame instead and times a whole run. The process-wide state outlives the local engine,
// so the frame benchmark winds it up before it returns. Each hand-driven frame advances the game
// by 1/60 s.
constexpr float kFrame = 1.0f / 60.0f;

// The process id in the name keeps two runs at once apart; repeated calls in one process give the
// same folder.
std::filesystem::path BenchDataDir() {
    auto dir = std::filesystem::temp_directory_path() / ("parkloop-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// cost picks the column, so one loop serves every property. Each row of the park with a price
// above 0 is one step up from level 1: 19 priced rows give 20, none gives 1.
int32_t MaxLevel(int32_t nParkID, double ParkLvlConfigData::*cost) {
    int32_t priced = 0;
    for (const ParkLvlConfigData& row : ConfigDataMgr::Ins().getAllParkLvlConfigData())
        if (row.parkID == nParkID && row.*cost > 0.0)
            ++priced;
    return priced + 1;
}

// Every property and decoration of the park at its top level, every car owned.
void MaxOut(int32_t nParkID) {
    GameDataMgr& data = GameDataMgr::Ins();
    ParkData& park = data.AddParkData(nParkID);
    park.nSpeedLvl = MaxLevel(nParkID, &ParkLvlConfigData::speedLvlupCost);
    park.nIncomeLvl = MaxLevel(nParkID, &ParkLvlConfigData::incomeLvlupCost);
    park.nCarcountLvl = MaxLevel(nParkID, &ParkLvlConfigData::carcountLvlupCost);
    park.nStationLvl = MaxLevel(nParkID, &ParkLvlConfigData::stationLvlupCost);
    park.nQueueLvl = MaxLevel(nParkID, &ParkLvlConfigData::queueLvlupCost);
    park.nCustomerLvl = MaxLevel(nParkID, &ParkLvlConfigData::customerLvlupCost);
    // The top level is the row's number of param entries: 3 entries give level 3.
    for (const DecorateConfigData& row : ConfigDataMgr::Ins().getAllDecorateConfigData())
        if (row.ParkID == nParkID)
            park.dicDecorateLvl[row.type] = static_cast<int32_t>(row.param.size());
    for (const CarConfigData& car : ConfigDataMgr::Ins().getAllCarConfigData())
        if (data.DicOwnCarData().Find(car.ID) == nullptr)
            data.AddCarData(car.ID);
}

void BM_FrameOfTheLargestParkAtItsHighestLevels(benchmark::State& state) {
    const auto dataDir = BenchDataDir();
    engine::EngineConfig config;
    config.dataDir = dataDir;
    engine::Engine engine(config);
    engine.SetClipPosesShown(false);  // headless
    RegisterGameComponents(engine.registry());
    FileUtils::Ins().SetWriteDirectory(dataDir);
    FormMgr::SetIns(std::make_shared<SimFormMgr>());
    TimeHandlerHost host;
    host.realtimeSinceStartup = [] { return 0.0; };
    TimeHandler::Configure(std::move(host), TimeSourceSettings{});
    GameDataMgr::Ins().InitPlayerData();
    // The last row is taken as the largest park and, below, its last scene name is the one loaded;
    // neither list may be empty.
    const ParkConfigData& largest = ConfigDataMgr::Ins().getAllParkConfigData().back();
    MaxOut(largest.ID);
    const std::string scene = largest.sceneName.back();
    engine.scenes().SetBuildList({"Main", scene});
    engine.scenes().CreateScene("Main");
    FlyItemStandIn flyItems(0.5f);
    Park* park = nullptr;
    engine.scenes().LoadScene(scene, engine::LoadSceneMode::Additive, [&](engine::Scene& s) {
        park = s.Find(scene)->GetComponent<Park>();
        park->SetConfig(largest);
    });
    for (int i = 0; i < 120 * 60; ++i)  // two minutes: the queue, the station and the rounds are full
        engine.Frame(kFrame);
    for (auto _ : state)
        engine.Frame(kFrame);
    state.counters["cars"] = static_cast<double>(park->listCar.size());
    state.counters["passengers"] = static_cast<double>(park->nCustomersCreated - park->nCustomersServed);
    // Simulated seconds over measured seconds: 6000 iterations are 100 s of play, so 2 s of
    // measuring gives 50.
    state.counters["times_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                                                        benchmark::Counter::kIsRate);
    // Flushed first, while the save folder still exists; the folder is removed last, when no
    // queued write needs it.
    GameDataMgr::Ins().Files().Flush();
    GameDataMgr::Ins().EndRun();
    FormMgr::SetIns(nullptr);
    TimeHandler::Reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_FrameOfTheLargestParkAtItsHighestLevels)->Unit(benchmark::kMicrosecond);

// The wall time of `parkloop --headless --sim 3600`, start-up included; its summary goes nowhere.
void BM_SimulatedHour(benchmark::State& state) {
    for (auto _ : state) {
        LaunchOptions options;
        options.headless = true;
        options.simSeconds = 3600;
        // Emptied before the descriptor is swapped, or text already buffered would end in
        // /dev/null.
        std::fflush(stdout);
        const int saved = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        benchmark::DoNotOptimize(RunGame(options));
        // Pushes out what the run left in the buffer while descriptor 1 still points at /dev/null;
        // after the restore it would reach the real output.
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(null);
        ::close(saved);
    }
}
BENCHMARK(BM_SimulatedHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
