#include "core/GameRun.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>

#include "base/GameSetting.h"
#include "config/ConfigDataMgr.h"
#include "core/AppStart.h"
#include "core/GameComponents.h"
#include "core/GameMgr.h"
#include "core/OutputChecks.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/UiDump.h"
#include "platform/SDKMgr.h"
#include "platform/cloud/CloudDataMgr.h"
#include "platform/cloud/FolderCloudStore.h"
#include "platform/cloud/WebDavCloudStore.h"
#include "services/Localization.h"
#include "services/TimeHandler.h"
#include "sim/FlyItemStandIn.h"
#include "ui/FormMgr.h"

namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) {
    g_interrupted = true;
}

engine::EngineConfig ConfigFor(const LaunchOptions& options, std::shared_ptr<engine::Platform> platform) {
    engine::EngineConfig config;
    config.virtualClock = options.frames.has_value() || options.simSeconds.has_value();
    config.seed = options.seed;
    if (!options.assetsDir.empty())
        config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    config.platform = std::move(platform);
    return config;
}

// SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) ask the run to stop after the current
// frame, in every mode, so that the game quits as the app quits (the moment the player left saved,
// the pending writes finished) and a simulation reports what it played.
class InterruptHandlers {
public:
    InterruptHandlers() {
        g_interrupted = false;
        for (size_t i = 0; i < kSignals.size(); ++i)
            previous_[i] = std::signal(kSignals[i], OnInterrupt);
    }
    ~InterruptHandlers() {
        for (size_t i = 0; i < kSignals.size(); ++i)
            std::signal(kSignals[i], previous_[i]);
    }
    InterruptHandlers(const InterruptHandlers&) = delete;
    InterruptHandlers& operator=(const InterruptHandlers&) = delete;

private:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
    std::array<void (*)(int), 3> previous_{};
};

// One frame at a time, so that a signal is seen between frames and the input script (if any) is
// replayed before each: `frames` frames (none: until interrupted), or until the app quits. False when the
// player record could not be set up or a scene could not be loaded, which leaves nothing to play.
// The device clock of a run with a start time: it reads the start time plus the run's own time, so
// the trusted clock, which starts from it, reads the start time at the run's first moment.
class StartTimeClock {
public:
    explicit StartTimeClock(engine::DateTime start)
        : start_(start), clock_(std::make_shared<engine::ManualDeviceClock>(start)), scope_(clock_) {}
    void Follow(engine::Engine& engine) {
        clock_->Set(start_.AddSeconds(engine.time().realtimeSinceStartup()));
    }

private:
    engine::DateTime start_;
    std::shared_ptr<engine::ManualDeviceClock> clock_;
    engine::ScopedDeviceClock scope_;
};

bool RunFrames(engine::Engine& engine, std::optional<uint64_t> frames, engine::ScriptPlayer* script,
               StartTimeClock* startTime) {
    for (uint64_t done = 0; !frames || done < *frames; ++done) {
        if (g_interrupted || engine.quitRequested() || (script && script->failed()))
            break;
        if (startTime)
            startTime->Follow(engine);
        if (script)
            script->Advance(engine);
        engine.Run(1);
        if (GameDataMgr::Ins().SetupFailed() || !engine.scenes().loadFailure().empty())
            return false;
    }
    return true;
}

struct TrustedClockRun {
    TrustedClockRun() { TimeHandler::Reset(); }
    ~TrustedClockRun() { TimeHandler::Reset(); }
};

// The platform handler of a run holds on to the engine (its reminder's clock and dispatcher): it goes
// before the engine does, its analytics written out.
struct SdkRun {
    explicit SdkRun(const LaunchOptions& options) {
        AppStart::analyticsLog = options.analyticsLog;
        AppStart::bSimulation = options.simSeconds.has_value();
    }
    ~SdkRun() { SDKMgr::Init(nullptr); }
};

// The language is chosen afresh by each run (from its record, its locale or --lang).
struct LanguageRun {
    LanguageRun() { Localization::Reset(); }
    ~LanguageRun() { Localization::Reset(); }
};

// The player record belongs to one run: another run in the same process starts from its own files.
struct PlayerRecordRun {
    ~PlayerRecordRun() { GameDataMgr::Ins().EndRun(); }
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

// False when the screenshot asked for could not be written.
bool SaveScreenshotAtQuit(engine::Engine& engine, const LaunchOptions& options) {
    if (options.screenshot.empty())
        return true;
    std::string error;
    if (engine.platform().renderer().SaveScreenshot(options.screenshot, error))
        return true;
    engine::Log::Error("no screenshot " + options.screenshot.string() + ": " + error);
    return false;
}

// The script's screenshots follow the rules of every output, checked before the run.
std::optional<engine::ScriptPlayer> LoadScript(const LaunchOptions& options) {
    std::string error;
    auto script = engine::InputScript::Load(options.script, error);
    for (size_t i = 0; script && i < script->actions().size(); ++i) {
        const engine::ScriptAction& action = script->actions()[i];
        if (action.kind == engine::ScriptAction::Kind::Screenshot)
            error = CheckOutputOption("the screenshot step", action.file, DataDirOf(options));
        if (!error.empty())
            script.reset();
    }
    if (!script) {
        engine::Log::Error("cannot replay the input script " + options.script.string() + ": " + error);
        return std::nullopt;
    }
    return engine::ScriptPlayer(std::move(*script));
}

// Whether the run saves a screenshot (a window then keeps its frames for it).
bool SavesScreenshots(const LaunchOptions& options, const engine::ScriptPlayer* script) {
    if (!options.screenshot.empty())
        return true;
    if (script == nullptr)
        return false;
    const auto& actions = script->script().actions();
    return std::any_of(actions.begin(), actions.end(), [](const engine::ScriptAction& action) {
        return action.kind == engine::ScriptAction::Kind::Screenshot;
    });
}

// False when the dump asked for could not be written.
bool WriteUiDumpAtQuit(const LaunchOptions& options) {
    std::string error;
    if (options.uiDump.empty() || engine::UiDump::Write(options.uiDump, error))
        return true;
    engine::Log::Error("no interface dump: " + error);
    return false;
}

// The run's cloud store, from the command line; the cloud state starts fresh with each run.
struct CloudRun {
    explicit CloudRun(const LaunchOptions& options) {
        CloudDataMgr::Reset();
        if (!options.cloudDir.empty())
            CloudDataMgr::SetStore(std::make_shared<FolderCloudStore>(options.cloudDir));
        else if (!options.cloudUrl.empty())
            CloudDataMgr::SetStore(std::make_shared<WebDavCloudStore>(options.cloudUrl));
    }
    ~CloudRun() { CloudDataMgr::Reset(); }
    CloudRun(const CloudRun&) = delete;
    CloudRun& operator=(const CloudRun&) = delete;
};

std::string JoinedLanguages() {
    std::string out;
    for (const std::string& name : Localization::knownLanguages())
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

int RunGame(const LaunchOptions& given, std::shared_ptr<engine::Platform> platform,
            const SimObserver& observer) {
    std::optional<Simulation> simulation;
    if (given.simSeconds)
        simulation.emplace(given);
    // The simulation fixes the device clock itself.
    std::optional<StartTimeClock> startTime;
    if (given.startTime && !simulation)
        startTime.emplace(*given.startTime);
    const LaunchOptions& options = simulation ? simulation->options() : given;
    engine::Engine engine(ConfigFor(options, std::move(platform)));
    // The trusted clock holds on to the engine it started with: it starts fresh with this run and
    // lets go of it before the engine goes.
    TrustedClockRun clockRun;
    SdkRun sdkRun(options);
    PlayerRecordRun recordRun;
    LanguageRun languageRun;
    engine.SetClipPosesShown(!options.headless && !options.simSeconds);
    RegisterGameComponents(engine.registry());
    GameSetting::Load();
    if (options.localTime || options.startTime)
        GameSetting::Current().bUseLocalTime = true;
    engine::Log::Info("parkloop " PARKLOOP_VERSION ": " + std::string(engine.platform().name()) + ", seed " +
                      std::to_string(options.seed));

    if (!LoadBalanceTables())
        return 1;
    if (!options.lang.empty() && !Localization::ForceLanguage(options.lang)) {
        engine::Log::Error("cannot start: --lang " + options.lang + " is not one of the game's languages (" +
                           JoinedLanguages() + ")");
        return 2;
    }
    if (!AppStart::Init()) {
        engine::Log::Error("the game's scenes were not found under " + engine.config().assetsDir.string());
        return 1;
    }
    InterruptHandlers interruptHandlers;
    if (simulation) {
        // The simulation plays without the main screen, which flies the icons and sends the cars.
        FlyItemStandIn flyItems(Simulation::kFlyItemSeconds);
        return simulation->Run(engine, observer, [] { return g_interrupted.load(); });
    }
    std::optional<engine::ScriptPlayer> script;
    if (!options.script.empty() && !(script = LoadScript(options)))
        return 1;
    if (SavesScreenshots(options, script ? &*script : nullptr))
        engine.platform().renderer().KeepFrames();
    CloudRun cloud(options);
    engine::UiDump::SetFormStackSource([] {
        // Asked at quit: a run that never reached the interface has no stack (and gets no root made for it).
        const bool hasRoot =
            engine::Engine::Current().scenes().FindIncludingInactive(FormMgr::kRootName) != nullptr;
        return hasRoot ? FormMgr::Ins().StackNames() : std::vector<std::string>{};
    });
    engine::UiDump::SetWorldSource([]() -> std::vector<const engine::GameObject*> {
        const auto* worlds = engine::FindObjectOfType<GameMgr>(engine::Engine::Current().scenes(), true);
        const engine::GameObject* shown = worlds != nullptr ? worlds->ShownWorld() : nullptr;
        return shown != nullptr ? std::vector{shown} : std::vector<const engine::GameObject*>{};
    });
    if (!RunFrames(engine, options.frames, script ? &*script : nullptr, startTime ? &*startTime : nullptr)) {
        // A scene that cannot be loaded would leave the screen blank: the run stops as for a damaged table.
        const std::string& scene = engine.scenes().loadFailure();
        if (scene.empty()) {
            engine::Log::Error("cannot start: the player record could not be set up against the tables");
            return 1;
        }
        engine::Log::Error("cannot go on: " + scene);
        engine.SendQuit();  // the moment the player left is saved
        return 1;
    }
    // Run has already told the components when the app itself asked to quit.
    if (!engine.quitRequested())
        engine.SendQuit();
    CloudDataMgr::Finish();  // the upload at quit lands before the run ends
    // The save is written by then; an output that failed makes the run fail too.
    const bool shot = SaveScreenshotAtQuit(engine, options);
    const bool dumped = WriteUiDumpAtQuit(options);
    if (script && script->failed()) {
        engine::Log::Error("the input script stopped the run: " + script->error());
        return 1;
    }
    if (!shot || !dumped)
        return 1;
    return CloudDataMgr::RestartRequested() ? kRestartExitCode : 0;
}
