// Frame cost of active components with an empty Update and LateUpdate.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Idle final : public engine::Component {
protected:
    void Update() override {}
    void LateUpdate() override {}
};

engine::EngineConfig BenchConfig() {
    engine::EngineConfig config;
    config.virtualClock = true;
    config.dataDir = "/nonexistent-parkloop-bench-data";
    return config;
}

void ReportPerComponent(benchmark::State& state, int64_t components) {
    state.SetItemsProcessed(state.iterations() * components);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations() * components),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// One object per component, as scene objects usually are.
void BM_FrameWithActiveComponents(benchmark::State& state) {
    engine::Engine engine(BenchConfig());
    const int64_t count = state.range(0);
    for (int64_t i = 0; i < count; ++i)
        engine::GameObject::Create("Idle").AddComponent<Idle>();
    engine.Frame(1.0f / 60.0f);  // every component has started
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
    ReportPerComponent(state, count);
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000)->Arg(10000);

// Half of them switched off and on again every frame: the update list is churned and compacted.
void BM_FrameWithTogglingComponents(benchmark::State& state) {
    engine::Engine engine(BenchConfig());
    const int64_t count = state.range(0);
    std::vector<Idle*> toggled;
    for (int64_t i = 0; i < count; ++i) {
        Idle& idle = engine::GameObject::Create("Idle").AddComponent<Idle>();
        if (i % 2 == 0)
            toggled.push_back(&idle);
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        for (Idle* idle : toggled) {
            idle->SetEnabled(false);
            idle->SetEnabled(true);
        }
        engine.Frame(1.0f / 60.0f);
    }
    ReportPerComponent(state, count);
}
BENCHMARK(BM_FrameWithTogglingComponents)->Arg(1000);

}  // namespace
