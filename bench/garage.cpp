// The garage: entering it the first time (the showroom made from its template) and again (only the
// screen and the refresh), and one frame while the helicopter delivers a car, with every model owned.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "config/ConfigDataMgr.h"
#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "support/HeadlessGame.h"
#include "park/Garage.h"
#include "ui/FormMgr.h"

namespace {

// A headless engine over the shipped assets: the interface root, the world controller with its
// camera, light group and garage place, and a player who owns every model.
class GarageBench {
public:
    GarageBench() {
        engine::GameObject& root = engine::GameObject::Create("GameMgr");
        worlds = &root.AddComponent<GameMgr>();
        worlds->mainCamera = &engine::GameObject::Create("MainCamera", &root).AddComponent<engine::Camera>();
        worlds->goLightGroup = &engine::GameObject::Create("LightGroup", &root);
        worlds->transGarageRoot = &engine::GameObject::Create("GarageRoot", &root);
        for (const CarConfigData& car : ConfigDataMgr::Ins().getAllCarConfigData())
            GameDataMgr::Ins().AddCarData(car.ID);
    }
    void Frame() { game_.Frame(); }
    // The garage gone, as before the first visit.
    void Forget() {
        engine::Destroy(worlds->garage->gameObject());
        worlds->garage = nullptr;
        Frame();
    }

    GameMgr* worlds = nullptr;

private:
    benchsupport::HeadlessGame game_{"garage", engine::DateTime(2027, 1, 2, 9, 30, 0, engine::DateTimeKind::Local)};
};

// The showroom must hold every car, or the numbers measure nothing.
bool Filled(benchmark::State& state, const GameMgr& worlds) {
    size_t cars = 0;
    if (worlds.garage != nullptr)
        for (const auto& car : worlds.garage->transCarRoot->children())
            cars += car->activeSelf() ? 1 : 0;
    if (cars < ConfigDataMgr::Ins().getAllCarConfigData().size()) {
        state.SkipWithError("the garage shows no cars");
        return false;
    }
    return true;
}

void BM_EnterGarageFirstTime(benchmark::State& state) {
    GarageBench bench;
    for (auto _ : state) {
        bench.worlds->LoadGarage();
        bench.Frame();  // its first frame places the cars
        state.PauseTiming();
        if (!Filled(state, *bench.worlds))
            break;
        bench.Forget();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterGarageFirstTime)->Unit(benchmark::kMillisecond);

void BM_EnterGarageAgain(benchmark::State& state) {
    GarageBench bench;
    bench.worlds->LoadGarage();
    bench.Frame();
    if (!Filled(state, *bench.worlds))
        return;
    for (auto _ : state) {
        bench.worlds->LoadGarage();
        bench.Frame();
    }
}
BENCHMARK(BM_EnterGarageAgain)->Unit(benchmark::kMillisecond);

void BM_GarageFrameDuringDelivery(benchmark::State& state) {
    GarageBench bench;
    bench.worlds->LoadGarage();
    bench.Frame();
    Garage& garage = *bench.worlds->garage;
    int64_t deliveries = 0;
    for (auto _ : state) {
        if (!garage.IsPlayingAnim()) {
            state.PauseTiming();
            garage.PlayCopterAnim(2);
            ++deliveries;
            state.ResumeTiming();
        }
        bench.Frame();
    }
    state.counters["deliveries"] = static_cast<double>(deliveries);
}
BENCHMARK(BM_GarageFrameDuringDelivery)->Unit(benchmark::kMicrosecond);

}  // namespace
