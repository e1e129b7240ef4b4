// Cost of one frame of the tween service with many running tweens (the park runs one path tween
// per moving car and customer, the UI a few dozen short ones).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The vector holds plain pointers and frees nothing; callers keep an engine alive for as long as
// they use the transforms.
std::vector<engine::Transform*> MakeTransforms(int count) {
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < count; ++i)
        transforms.push_back(&engine::GameObject::Create("t").transform());
    return transforms;
}

void BM_LocalMoves(benchmark::State& state) {
    engine::Engine host;
    // A service of its own, stepped by hand, keeps the rest of an engine frame out of the
    // measurement.
    engine::TweenService tweens;
    for (auto* t : MakeTransforms(int(state.range(0))))
        tweens.LocalMove(*t, {10, 5, 0}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state)
        tweens.Step(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LocalMoves)->Arg(1000);

void BM_PathTweens(benchmark::State& state) {
    engine::Engine host;
    engine::TweenService tweens;
    std::vector<glm::vec3> loop;
    // Ten rows of 20 points: point 19 is (19, 0, 0) and point 20 jumps back to (0, 0, 1).
    for (int i = 0; i < 200; ++i)
        loop.emplace_back(float(i % 20), 0.0f, float(i / 20));
    int passed = 0;
    for (auto* t : MakeTransforms(int(state.range(0))))
        tweens.Path(*t, loop, 60.0f).SetEase(engine::Ease::Linear).OnWaypoint([&](int) { ++passed; });
    for (auto _ : state)
        tweens.Step(kFrame, kFrame);
    // Tweens that had ended would make the later steps cheaper and the average too low.
    if (tweens.activeCount() != size_t(state.range(0)))
        state.SkipWithError("tweens ran out");
    benchmark::DoNotOptimize(passed);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The iteration count is fixed because the paths do not loop: 3000 steps of 1/60 s make 50 s,
// short of their 60 s.
BENCHMARK(BM_PathTweens)->Arg(1000)->Iterations(3000);

void BM_ValueTweensAndSequences(benchmark::State& state) {
    engine::Engine host;
    engine::TweenService tweens;
    // Sized once and not resized afterwards, since the lambdas below keep references to its
    // elements.
    std::vector<float> alphas(size_t(state.range(0)), 1.0f);
    auto transforms = MakeTransforms(int(state.range(0)) / 2);
    for (auto& alpha : alphas)
        tweens.To([&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, 0.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    for (auto* t : transforms) {
        // The long interval keeps the sequence running after its 0.5 s of movement, about 30
        // steps, is over.
        engine::Sequence seq = tweens.CreateSequence();
        seq.Append(tweens.LocalMoveY(*t, 100.0f, 0.5f))
            .Join(tweens.Scale(*t, 2.0f, 0.3f))
            .AppendInterval(1e6f);
    }
    for (auto _ : state)
        tweens.Step(kFrame, kFrame);
    // For 1000 that is 1000 value tweens plus 500 sequences, so 1500 items a step.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3 / 2);
}
BENCHMARK(BM_ValueTweensAndSequences)->Arg(1000);

}  // namespace
