#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Component;
class SceneManager;
class ResourceStore;
class ComponentRegistry;
class Scheduler;
class TweenService;
class MainThreadDispatcher;
class Platform;
struct WindowEvent;

struct EngineConfig {
    bool virtualClock = true;  // headless runs and tests: time moves only with Frame(dt)
    uint64_t seed = 1;
    std::filesystem::path assetsDir = PARKLOOP_DEFAULT_ASSETS;
    std::filesystem::path dataDir;       // empty: the XDG data home's parkloop folder
    std::shared_ptr<Platform> platform;  // empty: headless
    std::shared_ptr<Clock> realClock;    // without the virtual clock; empty: the device's (tests fake it)
};

// The host: owns the scenes, the frame loop, time, the random generator and the services.
// One Engine is current at a time: the newest one alive (the constructor makes it current, and
// destroying it makes the one before current again); the game reaches it through Engine::Current().
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Asked many times a frame: kept inline.
    static Engine& Current() {
        if (current_ == nullptr)
            NoEngine();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // One frame of unscaledDt seconds (the virtual clock advances by the same amount):
    // window events (focus, pause, quit) -> main-thread hand-overs -> scene loads requested before
    // this frame complete -> Start for components enabled before this point -> Update -> resumable
    // routines -> timers and intervals -> LateUpdate -> tweens -> end of frame: deferred destroys
    // -> render. Components enabled during a frame get their Start and first Update next frame.
    void Frame(float unscaledDt);
    // Runs frames until Quit() or `maxFrames` frames (0: no limit). With the virtual clock every
    // frame is 1/60 s and runs at once; with the real clock frames are paced to the target frame
    // rate (60 when unset): the sleep fills what is left of the frame after its work, and a frame's
    // time is the real time since the previous frame began, at most 1/3 s. The pace carries over
    // from one call to the next, so Run(1) once a frame keeps it too. Ends with SendQuit() when it
    // stopped because of Quit().
    void Run(uint64_t maxFrames = 0);

    // Asks Run to stop after the current frame.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Receives the window's pointer events at the start of each frame, in order.
    void SetPointerListener(std::function<void(const WindowEvent&)> listener) {
        pointerListener_ = std::move(listener);
    }

    // Application events, delivered to every live component.
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    void SendQuit();

    Time& time() { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    ResourceStore& resources() { return *resources_; }
    ComponentRegistry& registry() { return *registry_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenService& tweens() { return *tweens_; }
    MainThreadDispatcher& dispatcher() { return *dispatcher_; }
    Platform& platform() { return *platform_; }
    const EngineConfig& config() const { return config_; }

    // Target frame rate and screen-sleep control as the game sets them.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool screenNeverSleeps() const { return screenNeverSleeps_; }
    // Whether playing clips put their poses on the objects every frame (on by default). A run that
    // draws nothing turns it off: the clips' time and events still move.
    bool clipPosesShown() const { return clipPosesShown_; }
    void SetClipPosesShown(bool shown) { clipPosesShown_ = shown; }
    void SetScreenNeverSleeps(bool value);

    // Where the player's files live: config.dataDir, or DefaultDataDir() (see engine/platform/Paths.h).
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Called by components and objects; not for game code. Enabled components wait for their
    // first frame (Start), then update every frame in the order they were enabled.
    void RegisterEnabled(Component& component);
    void UnregisterEnabled(Component& component);
    void ScheduleDestroy(GameObject& object);
    void ScheduleDestroy(Component& component);

private:
    [[noreturn]] static void NoEngine();
    static inline Engine* current_ = nullptr;  // the newest live engine
    float PaceFrame();
    void DeliverWindowEvents();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void CompactLoop();
    void JoinPasses(Component& component);
    void RefreshPasses();
    template <class Callback>
    void ForEachUpdating(std::vector<Component*>& loop, Callback&& call, const char* what);
    template <class Callback>
    void Broadcast(Callback&& call, const char* what);

    EngineConfig config_;
    std::filesystem::path dataDir_;
    std::shared_ptr<VirtualClock> virtualClock_;  // set when config.virtualClock
    std::shared_ptr<Clock> clock_;
    Time time_;
    Random random_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<MainThreadDispatcher> dispatcher_;
    std::shared_ptr<Platform> platform_;
    double lastFrameAt_ = -1.0;  // on the real clock, when the previous frame began (negative: none yet)
    int targetFrameRate_ = -1;
    bool screenNeverSleeps_ = false;
    bool clipPosesShown_ = true;
    bool quitRequested_ = false;
    struct Lists;
    std::unique_ptr<Lists> lists_;  // enabled components in enable order, pending starts and destroys
    bool inFrame_ = false;
    std::function<void(const WindowEvent&)> pointerListener_;
};

}  // namespace engine
