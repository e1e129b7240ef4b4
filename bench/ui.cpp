// The interface toolkit on a screen-sized tree: a full layout (rectangles, meshes, text) and the
// ray cast of one tap.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

namespace {

engine::EngineConfig BenchConfig() {
    engine::EngineConfig config;
    config.virtualClock = true;
    config.dataDir = "/nonexistent-parkloop-bench-data";
    config.platform = std::make_shared<engine::HeadlessPlatform>();
    return config;
}

engine::GameObject& Rect(const std::string& name, engine::GameObject& parent, glm::vec2 at, glm::vec2 size) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent, true);
    o.rectTransform()->anchoredPosition = at;
    o.rectTransform()->sizeDelta = size;
    return o;
}

engine::Label& Text(const std::string& name, engine::GameObject& parent, glm::vec2 at, const std::string& text) {
    engine::Label& label = Rect(name, parent, at, {260, 50}).AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(36);
    label.raycastTarget = false;
    return label;
}

// A main screen's worth of interface: a top bar of counters, a column of side buttons, three
// upgrade buttons with costs and levels, and a scrolled list of 20 rows; about 200 objects.
struct Screen {
    engine::Engine engine{BenchConfig()};
    engine::Canvas* canvas = nullptr;
    std::vector<engine::Label*> labels;
    std::vector<engine::Graphic*> graphics;

    Screen() {
        engine::GameObject& root = engine::GameObject::Create("UIRoot", nullptr, true);
        canvas = &root.AddComponent<engine::Canvas>();
        engine::GameObject& form = Rect("FormMain", root, {0, 0}, {1080, 1920});
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& counter = Rect("Counter" + std::to_string(i), form, {-400 + 260 * i, 880}, {240, 80});
            counter.AddComponent<engine::Image>();
            Rect("Icon", counter, {-90, 0}, {60, 60}).AddComponent<engine::Image>().raycastTarget = false;
            labels.push_back(&Text("Value", counter, {30, 0}, "12.5K"));
        }
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& side = Rect("Side" + std::to_string(i), form, {460, 600 - 170 * i}, {150, 150});
            side.AddComponent<engine::Image>();
            side.AddComponent<engine::Button>();
            Rect("RedDot", side, {60, 60}, {30, 30}).AddComponent<engine::Image>().raycastTarget = false;
        }
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& upgrade = Rect("Upgrade" + std::to_string(i), form, {-340 + 340 * i, -780}, {320, 260});
            upgrade.AddComponent<engine::Image>();
            upgrade.AddComponent<engine::Button>();
            Rect("Icon", upgrade, {0, 40}, {100, 100}).AddComponent<engine::Image>().raycastTarget = false;
            labels.push_back(&Text("Title", upgrade, {0, 110}, "Speed"));
            labels.push_back(&Text("Cost", upgrade, {0, -60}, "<color=#FFD700>1.25M</color>"));
            labels.push_back(&Text("Level", upgrade, {0, -100}, "Lv.12"));
        }
        engine::GameObject& view = Rect("List", form, {0, 0}, {900, 900});
        view.AddComponent<engine::Image>();
        view.AddComponent<engine::RectMask>();
        engine::GameObject& content = Rect("Content", view, {0, 0}, {900, 2400});
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& row = Rect("Row" + std::to_string(i), content, {0, 1150 - 120 * i}, {880, 110});
            row.AddComponent<engine::Image>();
            Rect("Icon", row, {-380, 0}, {90, 90}).AddComponent<engine::Image>().raycastTarget = false;
            labels.push_back(&Text("Name", row, {-150, 20}, "Park " + std::to_string(i + 1)));
            labels.push_back(&Text("Income", row, {-150, -25}, "+3.4K/s"));
            engine::GameObject& go = Rect("Go", row, {350, 0}, {150, 80});
            go.AddComponent<engine::Image>();
            go.AddComponent<engine::Button>();
        }
        graphics = root.GetComponentsInChildren<engine::Graphic>();
        engine.Frame(1.0f / 60.0f);
    }
};

// Everything laid out again: rectangles, every image's mesh and every label's text.
void BM_FullLayoutOfAScreen(benchmark::State& state) {
    Screen screen;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (engine::Label* label : screen.labels)
            label->SetFontSize(36 + (round & 1));  // the text has to be laid out again
        for (engine::Graphic* graphic : screen.graphics)
            graphic->SetVerticesDirty();
        screen.canvas->UpdateLayout();
        size_t quads = 0;
        for (engine::Graphic* graphic : screen.graphics)
            quads += graphic->GetMesh().size();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["objects"] = static_cast<double>(screen.canvas->elements().size());
    state.counters["labels"] = static_cast<double>(screen.labels.size());
}
BENCHMARK(BM_FullLayoutOfAScreen)->Unit(benchmark::kMicrosecond);

// Rectangles only (what a frame costs when nothing but positions changed).
void BM_RectLayoutOfAScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.canvas->elements().data());
}
BENCHMARK(BM_RectLayoutOfAScreen)->Unit(benchmark::kMicrosecond);

// The ray cast of one tap on the screen as laid out for the frame's pointer events: on a list row's
// button, and on empty space (the worst case: every target is tried).
void BM_RaycastOfATap(benchmark::State& state) {
    Screen screen;
    engine::EventSystem& events = engine::EventSystem::Of(screen.engine);
    const glm::vec2 tap = state.range(0) == 0 ? glm::vec2(540 + 350, 960 + 1150 - 120 * 9) : glm::vec2(20, 1400);
    events.RaycastThisFrame(tap);  // the frame's layout
    for (auto _ : state)
        benchmark::DoNotOptimize(events.RaycastThisFrame(tap));
}
BENCHMARK(BM_RaycastOfATap)->Arg(0)->Arg(1)->ArgNames({"miss"});

}  // namespace
