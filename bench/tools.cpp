// The cost of the texts every screen redraw builds (amounts, times, percentages), of the weighted
// pick and of a red-dot re-check frame.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "base/ConstHandler.h"
#include "config/ConfigDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "services/ToolsMgr.h"
#include "ui/RedDotItem.h"
#include "ui/RedDotMgr.h"

namespace {

// Each benchmark here that needs an engine builds its own from this, before the timed loop.
engine::EngineConfig BenchConfig() {
    engine::EngineConfig config;
    config.virtualClock = true;
    config.dataDir = "/nonexistent-parkloop-bench-data";
    return config;
}

// Amounts of every size a screen shows, from a few coins to the last unit of the table.
std::vector<double> Amounts() {
    std::vector<double> amounts;
    // Each step multiplies by 13.7, so an amount gains one or two digits over the last: 7.3,
    // 100.01, 1370.137 and so on, about 260 in all. The list is never empty, which the modulo in
    // BM_CountToKorM needs.
    for (double amount = 7.3; amount < 1e300; amount *= 13.7)
        amounts.push_back(amount);
    return amounts;
}

void BM_CountToKorM(benchmark::State& state) {
    engine::Engine engine(BenchConfig());
    // The unit table and the amounts are fetched before the loop, so that only the formatting is
    // timed.
    const auto& units = ConfigDataMgr::Ins().getAllUnitConfigData();
    const std::vector<double> amounts = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToolsMgr::CountToKorM(amounts[i], units));
        i = (i + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CountToKorM);

void BM_TimeText(benchmark::State& state) {
    engine::Engine engine(BenchConfig());
    // One span under an hour, one of some hours and one of more than two days, taken in turn so
    // that the result is an average over the three.
    const std::array<engine::TimeSpan, 3> spans{engine::TimeSpan(0, 12, 34), engine::TimeSpan(5, 6, 7),
                                                engine::TimeSpan(2, 3, 4, 5)};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToolsMgr::getTimeStrOfTimeSpan(spans[i]));
        i = (i + 1) % spans.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimeText);

void BM_PercentText(benchmark::State& state) {
    float rate = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToolsMgr::GetPercentStrFromFloat(rate));
        // The old value is tested, so the first rate above 1 is formatted too: 73 steps of 0.0137
        // reach about 1.0001, and the next round starts again at 0.
        rate = rate > 1.0f ? 0.0f : rate + 0.0137f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PercentText);

void BM_WeightedPick(benchmark::State& state) {
    engine::Engine engine(BenchConfig());
    // Equal weights, so every index is as likely as another; the total is 20 for 2 entries and 160
    // for 16.
    const std::vector<int32_t> weights(static_cast<size_t>(state.range(0)), 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(ToolsMgr::GetTargetIndexByWeights(weights));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeightedPick)->Arg(2)->Arg(16);

// A frame that re-checks one type shown by `range(0)` dots (a cheap check: the manager's own cost).
void BM_RedDotRecheckFrame(benchmark::State& state) {
    engine::Engine engine(BenchConfig());
    engine.scenes().CreateScene("Main");
    RedDotMgr& mgr = RedDotMgr::Ins();
    bool answer = false;
    // The condition reads the local flag by reference, so flipping it below changes what the next
    // check answers.
    mgr.dicRedDotCondition[eRedDotType::Signin_Canget] = [&](int32_t) { return answer; };
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::GameObject& button = engine::GameObject::Create("Button", nullptr, true);
        RedDotItem& item = button.AddComponent<RedDotItem>();
        item.Go_RedDot = &engine::GameObject::Create("RedDot", &button, true);
        item.redDotTypes = {eRedDotType::Signin_Canget};
    }
    // The first frame after the dots are created runs untimed.
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        // Flipped each round, so that a re-check never finds the answer of the round before.
        answer = !answer;
        mgr.Notify({eRedDotType::Signin_Canget});
        engine.Frame(1.0f / 60.0f);
    }
    // Counted per dot, so the rates for 20 and 200 dots can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RedDotRecheckFrame)->Arg(20)->Arg(200);

}  // namespace
