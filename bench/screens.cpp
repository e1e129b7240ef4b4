// The main screen over a park: one frame with its red dots and labels refreshing, and a full
// layout of its interface tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/FormMain.h"
#include "screens/ScreenPark.h"
#include "ui/FormMgr.h"
#include "support/HeadlessGame.h"
#include "ui/RedDotMgr.h"

namespace {

class StillPark final : public ScreenPark {
public:
    int32_t ParkID() const override { return 1; }
    void DoManualCustomerSpeedUp(bool) override {}
    void DoManualCarSpeedUp(bool) override {}
    bool IsInBrokenState() const override { return false; }
    bool IsFirstBroken() const override { return false; }
    void EnterBrokenState(bool) override {}
    bool IsRobberActive() const override { return false; }
    void OnClickRobber() override {}
    void EnterStationCustomer() override {}
    std::optional<glm::vec2> ViewportPosOf(const engine::GameObject&) const override { return glm::vec2(0.5f); }
    std::optional<glm::vec2> StationViewportPos() const override { return glm::vec2(0.5f); }
    std::optional<glm::vec2> ShedViewportPos() const override { return glm::vec2(0.3f, 0.4f); }
    std::optional<glm::vec2> RobberViewportPos() const override { return glm::vec2(0.6f); }
};

// A headless engine over the shipped assets with a new player, every function open, and the main
// screen on the stack.
class MainScreen {
public:
    MainScreen() {
        for (eFuncUnlock func : {eFuncUnlock::AllPropLvlupBtn, eFuncUnlock::StationBtn, eFuncUnlock::GarageBtn,
                                 eFuncUnlock::MapBtn, eFuncUnlock::Goldx2Btn, eFuncUnlock::TurnTableBtn})
            GameDataMgr::Ins().UnlockFunc(func);
        ScreenPark::SetCurrent(std::make_shared<StillPark>());
        main = FormMgr::Ins().pushForm<FormMain>();
        for (int i = 0; i < 10; ++i)
            Frame();
    }
    ~MainScreen() { ScreenPark::SetCurrent(nullptr); }
    void Frame() { game_.Frame(); }

    benchsupport::HeadlessGame game_{"screens", engine::DateTime(2024, 3, 10, 10, 0, 0, engine::DateTimeKind::Local)};
    engine::Canvas* canvas = game_.canvas;
    FormMain* main = nullptr;
};

// Each frame a car pays (the gold label and the three buttons refresh) and the red dots are asked
// for again, as every redraw of the screen does.
void BM_MainScreenFrame(benchmark::State& state) {
    MainScreen screen;
    GameDataMgr& data = GameDataMgr::Ins();
    for (auto _ : state) {
        data.SetGold(data.Gold() + 10);
        RedDotMgr::Ins().NotifyAll();
        screen.Frame();
    }
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_MainScreenLayout(benchmark::State& state) {
    MainScreen screen;
    for (auto _ : state) {
        screen.canvas->UpdateLayout();
        benchmark::DoNotOptimize(screen.canvas->elements().size());
    }
}
BENCHMARK(BM_MainScreenLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
