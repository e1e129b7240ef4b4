#include "core/HeadlessRun.h"

#include <atomic>
#include <csignal>

#include "config/ConfigDataMgr.h"
#include "core/AppStart.h"
#include "core/GameComponents.h"
#include "core/GameSetting.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/TimeHandler.h"

namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) {
    g_interrupted = true;
}

engine::EngineConfig ConfigFor(const LaunchOptions& options, std::shared_ptr<engine::Platform> platform) {
    engine::EngineConfig config;
    config.virtualClock = options.frames.has_value();
    config.seed = options.seed;
    if (!options.assetsDir.empty())
        config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    config.platform = std::move(platform);
    return config;
}

// Real time until SIGINT or SIGTERM, one frame at a time so that the signal is seen between frames.
void RunUntilInterrupted(engine::Engine& engine) {
    g_interrupted = false;
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    while (!g_interrupted && !engine.quitRequested())
        engine.Run(1);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

struct TrustedClockRun {
    TrustedClockRun() { TimeHandler::Reset(); }
    ~TrustedClockRun() { TimeHandler::Reset(); }
};

// The tables are read once, before anything else, so that a damaged or missing table stops the game
// with its name and the reason instead of leaving it half started.
bool LoadBalanceTables() {
    try {
        ConfigDataMgr::Ins();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("cannot start: ") + error.what());
        return false;
    }
}

void SaveScreenshotAtQuit(engine::Engine& engine, const LaunchOptions& options) {
    if (options.screenshot.empty())
        return;
    std::string error;
    if (!engine.platform().renderer().SaveScreenshot(options.screenshot, error))
        engine::Log::Error("no screenshot: " + error);
}

}  // namespace

int RunHeadless(const LaunchOptions& options, std::shared_ptr<engine::Platform> platform) {
    engine::Engine engine(ConfigFor(options, std::move(platform)));
    // The trusted clock holds on to the engine it started with: it starts fresh with this run and
    // lets go of it before the engine goes.
    TrustedClockRun clockRun;
    RegisterGameComponents(engine.registry());
    GameSetting::Load();
    if (options.localTime)
        GameSetting::Current().bUseLocalTime = true;
    engine::Log::Info("parkloop " PARKLOOP_VERSION ": " + std::string(engine.platform().name()) + ", seed " +
                      std::to_string(options.seed));

    if (!LoadBalanceTables())
        return 1;
    if (!AppStart::Init()) {
        engine::Log::Error("the game's scenes were not found under " + engine.config().assetsDir.string());
        return 1;
    }
    if (options.frames) {
        engine.Run(*options.frames);
    } else {
        RunUntilInterrupted(engine);
    }
    // Run has already told the components when the app itself asked to quit.
    if (!engine.quitRequested())
        engine.SendQuit();
    SaveScreenshotAtQuit(engine, options);
    return 0;
}
