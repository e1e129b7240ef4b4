/*
 * Runs the game frame by frame and decides which components are called, and when. An enabled
 * component waits in a pending list, gets its Start in RunStarts, joins the loop and from there
 * the Update and LateUpdate passes. The lists hold plain pointers, and each component remembers
 * its slots, so leaving a list means writing null there, which is allowed even while the list is
 * being walked. The holes are squeezed out only between passes. Destroyed objects and components
 * are held by shared pointers until FlushDestroys tears them down, just before drawing.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRuntime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Paths.h"
#include "engine/reactive/MainThreadDispatcher.h"
#include "engine/reactive/Scheduler.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {

// Live engines, newest last; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// A frame-loop step of another service: an exception is logged and the frame goes on.
template <class Step>
void Guarded(const char* what, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

constexpr float kRunFrameTime = 1.0f / 60.0f;
constexpr double kMaximumFrameTime = 1.0 / 3.0;
// Where the display's vertical sync paces the frames, the sleep ends this much early, so that the
// swap waits for the blank instead of the frame missing it.
constexpr double kDisplaySyncSlack = 0.002;

}  // namespace

// Rule for the four lists of plain pointers: a component's stored index is its slot in that list,
// or -1 when it is not there. Code that moves an entry must update the index with it, or
// UnregisterEnabled would clear another component's slot.
struct Engine::Lists {
    std::vector<Component*> loop;  // started and enabled, in enable order; null where one left
    size_t loopHoles = 0;
    std::vector<Component*> pending;  // enabled, waiting for their first frame; null where one left
    // The loop's components that have an Update (LateUpdate) of their own, in loop order; null
    // where one left.
    std::vector<Component*> updates;
    std::vector<Component*> lateUpdates;
    // Nulls in `updates` and `lateUpdates` together.
    size_t passHoles = 0;
    uint64_t idleFoundSeen = 0;
    std::vector<std::shared_ptr<GameObject>> destroyObjects;
    std::vector<std::shared_ptr<Component>> destroyComponents;
};

// The initialisers rely on the order in which the members are declared: `config_` comes first
// because the others read it, and `virtualClock_` precedes `clock_`, which shares it. The engine
// becomes current only in the last lines, once its services exist, so an exception before that
// leaves the previous engine current.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      dataDir_(config_.dataDir.empty() ? DefaultDataDir() : config_.dataDir),
      virtualClock_(config_.virtualClock ? std::make_shared<VirtualClock>() : nullptr),
      clock_(virtualClock_       ? std::shared_ptr<Clock>(virtualClock_)
             : config_.realClock ? config_.realClock
                                 : std::make_shared<RealClock>()),
      time_(clock_),
      random_(config_.seed),
      lists_(std::make_unique<Lists>()) {
    platform_ = config_.platform ? config_.platform : std::make_shared<HeadlessPlatform>();
    scenes_ = std::make_unique<SceneManager>(*this);
    registry_ = std::make_unique<ComponentRegistry>();
    resources_ = std::make_unique<ResourceStore>(config_.assetsDir, *registry_);
    scheduler_ = std::make_unique<Scheduler>();
    tweens_ = std::make_unique<TweenService>();
    dispatcher_ = std::make_unique<MainThreadDispatcher>();
    LiveEngines().push_back(this);
    current_ = this;
}

Engine::~Engine() {
    // Components see a complete engine while they are disabled and destroyed.
    scenes_->UnloadAll();
    // No later frame will run the teardowns still queued, so they run here, while the services are
    // alive.
    FlushDestroys();
    auto& live = LiveEngines();
    // Engines need not go in reverse order: this one is removed wherever it stands, and the newest
    // of the rest is current.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    current_ = live.empty() ? nullptr : live.back();
}

void Engine::NoEngine() {
    throw std::logic_error("no engine is running");
}

void Engine::SetScreenNeverSleeps(bool value) {
    screenNeverSleeps_ = value;
    platform_->window().SetScreenNeverSleeps(value);
}

void Engine::Frame(float unscaledDt) {
    if (inFrame_) {
        Log::Error("a frame cannot run inside another frame");
        return;
    }
    inFrame_ = true;
    // Clears the flag however the frame is left; an exception out of an unguarded step would
    // otherwise make every later frame be refused.
    struct FrameEnd {
        bool& flag;
        ~FrameEnd() { flag = false; }
    } frameEnd{inFrame_};
    if (virtualClock_)
        virtualClock_->Advance(unscaledDt);
    time_.BeginFrame(unscaledDt);
    DeliverWindowEvents();
    platform_->sound().Feed();
    Guarded("the main-thread hand-overs", [this] { dispatcher_->Drain(); });
    // Comes before RunStarts, so components enabled while a load completes get their Start in this
    // same frame.
    scenes_->CompletePendingLoads(time_.frameCount());
    RunStarts();
    RunUpdates();
    Guarded("the resumable routines", [this] { scheduler_->RunRoutines(); });
    Guarded("the timers", [this] { scheduler_->RunTimers(time_); });
    RunLateUpdates();
    Guarded("the tweens", [this] { tweens_->Step(time_); });
    FlushDestroys();
    Guarded("drawing", [this] { platform_->renderer().Render(*this); });
}

void Engine::Run(uint64_t maxFrames) {
    // The quit flag is tested between frames, so the frame in which Quit is called still runs to
    // its end.
    for (uint64_t frames = 0; !quitRequested_ && (maxFrames == 0 || frames < maxFrames); ++frames)
        Frame(virtualClock_ ? kRunFrameTime : PaceFrame());
    if (quitRequested_)
        SendQuit();
}

// Sleeps for what is left of the frame and returns the time since the previous one began. At 60
// frames a second with 5 ms of work, it sleeps about 11.7 ms, or 9.7 ms when the display paces the
// swap. A frame that overran gets no sleep. On the first call the previous frame counts as
// beginning now, so nearly a whole frame is slept.
float Engine::PaceFrame() {
    if (lastFrameAt_ < 0.0)
        lastFrameAt_ = clock_->Elapsed();
    const double frameTime = 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60);
    const double slack = platform_->window().syncsToDisplay() ? kDisplaySyncSlack : 0.0;
    const double wait = lastFrameAt_ + frameTime - slack - clock_->Elapsed();
    if (wait > 0.0)
        clock_->Sleep(wait);
    const double now = clock_->Elapsed();
    // After a stall of 2 s the game moves on by 1/3 s; the rest is dropped, not caught up, because
    // the next frame is measured from `now`.
    const double step = std::min(now - lastFrameAt_, kMaximumFrameTime);
    lastFrameAt_ = now;
    return static_cast<float>(step);
}

void Engine::Quit() {
    quitRequested_ = true;
}

void Engine::DeliverWindowEvents() {
    for (const WindowEvent& event : platform_->window().PollEvents()) {
        switch (event.kind) {
            case WindowEvent::Kind::Focus:
                SendFocus(event.value);
                break;
            case WindowEvent::Kind::Pause:
                SendPause(event.value);
                break;
            case WindowEvent::Kind::Quit:
                // Only sets the flag: the events after it are still delivered and the frame goes
                // on.
                Quit();
                break;
            case WindowEvent::Kind::PointerDown:
            case WindowEvent::Kind::PointerMove:
            case WindowEvent::Kind::PointerUp:
                if (pointerListener_)
                    Guarded("the pointer listener", [&] { pointerListener_(event); });
                break;
        }
    }
}

template <class Callback>
void Engine::Broadcast(Callback&& call, const char* what) {
    // Held, in enable order, so that callbacks cannot pull a component away mid-way.
    std::vector<std::shared_ptr<Component>> enabled;
    enabled.reserve(lists_->loop.size() + lists_->pending.size());
    // The pending ones come second because they were enabled later; they can get an application
    // event before their Start.
    for (const auto* list : {&lists_->loop, &lists_->pending})
        for (Component* c : *list)
            if (c)
                enabled.push_back(c->shared_from_this());
    for (const auto& c : enabled) {
        // Asked again just before the call, since an earlier callback may have disabled or
        // destroyed this one.
        if (!c->isActiveAndEnabled())
            continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            SceneRuntime::ReportFailure(c.get(), what, e.what());
        }
    }
}

void Engine::SendFocus(bool hasFocus) {
    Broadcast([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); }, "OnApplicationFocus");
}

void Engine::SendPause(bool paused) {
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); }, "OnApplicationPause");
}

void Engine::SendQuit() {
    Broadcast([](Component& c) { c.OnApplicationQuit(); }, "OnApplicationQuit");
}

// Registering twice has no effect. A component enabled again after being disabled goes through
// `pending` once more, so it loses its old place and updates after those already in the loop.
void Engine::RegisterEnabled(Component& c) {
    if (c.pendingIndex_ >= 0 || c.loopIndex_ >= 0)
        return;
    c.pendingIndex_ = static_cast<int>(lists_->pending.size());
    lists_->pending.push_back(&c);
}

// Clears the slots at once, so a component disabled by an earlier one in the same pass is not
// called any more in it. Holes in `pending` are not counted, because RunStarts rebuilds that list
// each frame.
void Engine::UnregisterEnabled(Component& c) {
    if (c.pendingIndex_ >= 0) {
        lists_->pending[c.pendingIndex_] = nullptr;
        c.pendingIndex_ = -1;
    }
    if (c.loopIndex_ >= 0) {
        lists_->loop[c.loopIndex_] = nullptr;
        c.loopIndex_ = -1;
        ++lists_->loopHoles;
    }
    if (c.updateIndex_ >= 0) {
        lists_->updates[c.updateIndex_] = nullptr;
        c.updateIndex_ = -1;
        ++lists_->passHoles;
    }
    if (c.lateUpdateIndex_ >= 0) {
        lists_->lateUpdates[c.lateUpdateIndex_] = nullptr;
        c.lateUpdateIndex_ = -1;
        ++lists_->passHoles;
    }
}

void Engine::ScheduleDestroy(GameObject& object) {
    if (object.destroyed_)
        return;
    SceneRuntime::MarkDestroyed(object);
    lists_->destroyObjects.push_back(object.shared_from_this());
}

// The component stops updating immediately, but its teardown waits for FlushDestroys; the shared
// pointer keeps it alive until then. A second request finds the flag set and queues nothing.
void Engine::ScheduleDestroy(Component& component) {
    if (component.destroyed_)
        return;
    component.destroyed_ = true;
    UnregisterEnabled(component);
    lists_->destroyComponents.push_back(component.shared_from_this());
}

// Closes the gaps in place and keeps the order: A, null, B, null, C becomes A, B, C, and C's index
// goes from 4 to 2. `out` never overtakes the entry being read, so nothing unread is overwritten.
void Engine::CompactLoop() {
    auto& loop = lists_->loop;
    size_t out = 0;
    for (Component* c : loop) {
        if (!c)
            continue;
        c->loopIndex_ = static_cast<int>(out);
        loop[out++] = c;
    }
    loop.resize(out);
    lists_->loopHoles = 0;
}

void Engine::RunStarts() {
    // Compacting only here and between frames keeps indexes stable while Updates run.
    if (lists_->loopHoles * 4 > lists_->loop.size())
        CompactLoop();
    auto& pending = lists_->pending;
    const size_t count = pending.size();  // those enabled during this pass wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = pending[i];
        if (!c)
            continue;
        // Taken out before Start runs, so that a Start which disables and re-enables its own
        // component can register it in a fresh slot. The index test below then leaves it out of
        // the loop, and it is never in both lists.
        pending[i] = nullptr;
        c->pendingIndex_ = -1;
        if (!c->started_) {
            // Set before the call, so a component that comes through `pending` again is not
            // started twice.
            c->started_ = true;
            SceneRuntime::Call(*c, &Component::Start, "Start");
        }
        const bool stillEnabled = c->enabledCalled_ && !c->destroyed_ && !c->owner_->destroyed_;
        if (stillEnabled && c->pendingIndex_ < 0 && c->loopIndex_ < 0) {
            c->loopIndex_ = static_cast<int>(lists_->loop.size());
            lists_->loop.push_back(c);
            JoinPasses(*c);
        }
    }
    // Keeps those enabled during this pass and renumbers them: with 3 entries at the beginning and
    // 2 added by a Start, slots 3 and 4 become 0 and 1.
    std::vector<Component*> later;
    for (size_t i = count; i < pending.size(); ++i)
        if (Component* c = pending[i]) {
            c->pendingIndex_ = static_cast<int>(later.size());
            later.push_back(c);
        }
    pending.swap(later);
}

// A component joins the end of the loop, so the end of each pass keeps the loop's order.
void Engine::JoinPasses(Component& c) {
    // The flag is set by the base class's own Update, so a component is in the pass at least until
    // its first call. The flag outlasts disabling, so one found idle does not join again.
    if (!c.noUpdate_) {
        c.updateIndex_ = static_cast<int>(lists_->updates.size());
        lists_->updates.push_back(&c);
    }
    if (!c.noLateUpdate_) {
        c.lateUpdateIndex_ = static_cast<int>(lists_->lateUpdates.size());
        lists_->lateUpdates.push_back(&c);
    }
}

// Made again from the loop when components were found idle, or when a pass has many holes.
void Engine::RefreshPasses() {
    const size_t size = lists_->updates.size() + lists_->lateUpdates.size();
    // Called before a pass, never during one, since it empties the lists. With 40 slots in both
    // passes, 10 holes are left alone and 11 cause a rebuild. The idle count is shared by all
    // engines, so a find in another one merely causes an extra rebuild here.
    if (lists_->idleFoundSeen == Component::idleFound_ && lists_->passHoles * 4 <= size)
        return;
    lists_->idleFoundSeen = Component::idleFound_;
    lists_->passHoles = 0;
    lists_->updates.clear();
    lists_->lateUpdates.clear();
    for (Component* c : lists_->loop)
        if (c) {
            // JoinPasses sets an index only for a pass the component joins. Without this reset,
            // one just found idle would keep its old slot number, and disabling it would clear
            // whichever component sits there now.
            c->updateIndex_ = -1;
            c->lateUpdateIndex_ = -1;
            JoinPasses(*c);
        }
}

template <class Callback>
void Engine::ForEachUpdating(std::vector<Component*>& loop, Callback&& call, const char* what) {
    // The list does not grow while this runs (new components wait in `pending`); components
    // that leave it leave a null behind.
    const size_t count = loop.size();
    // Declared outside the try, so that after an exception the walk resumes behind the component
    // that threw. The inner loop lets one try cover a whole run of calls.
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i)
                if (Component* c = loop[i])
                    call(*c);
        } catch (const std::exception& e) {
            SceneRuntime::ReportFailure(loop[i], what, e.what());
            ++i;
        } catch (...) {
            SceneRuntime::ReportFailure(loop[i], what, "unknown exception");
            ++i;
        }
    }
}

void Engine::RunUpdates() {
    RefreshPasses();
    ForEachUpdating(
        lists_->updates, [](Component& c) { c.Update(); }, "Update");
}

void Engine::RunLateUpdates() {
    RefreshPasses();
    ForEachUpdating(
        lists_->lateUpdates, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more; those go in the same flush, within reason.
    for (int round = 0; round < 64; ++round) {
        if (lists_->destroyObjects.empty() && lists_->destroyComponents.empty())
            break;
        // Emptied into locals first, because an OnDestroy may queue more while these are walked;
        // the additions are handled in the next round. What is still queued after 64 rounds waits
        // for the next flush.
        auto objects = std::move(lists_->destroyObjects);
        auto components = std::move(lists_->destroyComponents);
        lists_->destroyObjects.clear();
        lists_->destroyComponents.clear();
        for (const auto& object : objects)
            SceneRuntime::Teardown(*object);
        for (const auto& component : components)
            SceneRuntime::TeardownComponent(*component);
    }
    scenes_->RemoveEmptyUnloadedScenes();
    if (lists_->loopHoles * 4 > lists_->loop.size())
        CompactLoop();
}

}  // namespace engine
