/*
 * Steps two lists once per frame: timer entries in RunTimers and coroutine handles in RunRoutines.
 * An entry shares its node with the handle given to the caller; a pass skips entries whose node is
 * no longer live and removes them at its end. Removal takes two steps, first out of the list, then
 * destroying captures or coroutine frames, since those destructors may call back into the
 * scheduler. Work set up in frame 10 is first considered in frame 11.
 */
#include "engine/reactive/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Rethrowing is how the type behind an exception_ptr is reached. The pointer must not be null.
void LogFailure(std::string_view what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed with an unknown exception");
    }
}

}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Tearing a routine down runs its locals' destructors, which may start more.
    while (!routines_.empty()) {
        // Moved to a local so that a routine started by a destructor lands in routines_, not in
        // the list being walked; the outer loop then takes it up.
        auto routines = std::move(routines_);
        routines_.clear();
        for (auto& routine : routines)
            routine.handle.destroy();
    }
}

Subscription Scheduler::Timer(double seconds, std::function<void()> action) {
    return Add(Kind::Seconds, std::max(seconds, 0.0), 0, std::move(action));
}

Subscription Scheduler::TimerFrames(int frames, std::function<void()> action) {
    // Set in frame 10, a count of 3 gives due frame 13, and 0 or a negative count gives 11.
    return Add(Kind::Frames, 0.0, FrameNow() + uint64_t(std::max(frames, 1)), std::move(action));
}

Subscription Scheduler::Interval(double period, std::function<void()> action) {
    return Add(Kind::Interval, std::max(period, 0.0), 0, std::move(action));
}

Subscription Scheduler::EveryFrame(std::function<void()> action) {
    return Add(Kind::EveryFrame, 0.0, 0, std::move(action));
}

Subscription Scheduler::Add(Kind kind, double seconds, uint64_t dueFrame, std::function<void()> action) {
    if (!action)
        return {};
    auto node = std::make_shared<ActionNode>();
    node->action = std::move(action);
    entries_.push_back(Entry{kind, node, FrameNow(), seconds, seconds, dueFrame});
    return Subscription(std::move(node));
}

void Scheduler::Call(ActionNode& node) {
    try {
        node.action();
    } catch (...) {
        LogFailure("A timer callback", std::current_exception());
    }
}

void Scheduler::RunTimers(const Time& time) {
    time_ = &time;
    const uint64_t frame = time.frameCount();
    const double dt = time.deltaTime();
    const size_t count = entries_.size();  // entries added by callbacks start with the next frame
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        ActionNode& node = *entry.node;
        if (!node.Live() || entry.createdFrame >= frame)
            continue;
        switch (entry.kind) {
            case Kind::Seconds:
                entry.remaining -= dt;
                if (entry.remaining > kTimeEpsilon)
                    break;
                node.disposed = true;  // finished: a throwing callback is not called again
                Call(node);
                break;
            case Kind::Frames:
                if (frame < entry.dueFrame)
                    break;
                node.disposed = true;
                Call(node);
                break;
            case Kind::Interval:
                entry.remaining -= dt;
                do {
                    if (entry.remaining > kTimeEpsilon)
                        break;
                    // Adding the period, rather than resetting to it, keeps the overshoot. With
                    // period 0.1 and dt 0.25, remaining goes from 0.1 to -0.15, then to -0.05 and
                    // 0.05 with a call each, and 0.05 carries over. A period of 0 leaves the loop
                    // after one call, so it ticks once per frame.
                    entry.remaining += entry.period;
                    Call(node);
                } while (node.Live() && entry.period > 0.0);
                break;
            case Kind::EveryFrame:
                Call(node);
                break;
        }
    }
    // Captures are destroyed only once the list is consistent again: their destructors may set timers.
    std::erase_if(entries_, [this](const Entry& entry) {
        if (entry.node->Live())
            return false;
        // A handle may keep the node after its entry is gone, so the captures are taken out of it
        // here.
        released_.push_back(std::move(entry.node->action));
        entry.node->action = nullptr;
        return true;
    });
    released_.clear();
}

Subscription Scheduler::Start(Routine routine, Component* owner) {
    if (!routine)
        return {};
    auto node = std::make_shared<detail::SubscriptionNode>();
    if (owner) {
        node->owner = Lifetime::Of(*owner);
        // Returning here destroys the routine parameter, and with it the coroutine frame, before
        // any of its body has run.
        if (node->owner.Over() || node->owner.Suspended()) {
            Log::Warning("A routine cannot start on a component that is not active and enabled");
            return {};
        }
    }
    routines_.push_back(RoutineEntry{routine.Release(), node, FrameNow()});
    // Stored first, then run: appending to a deque keeps this reference valid even if the first
    // step starts more routines.
    Resume(routines_.back(), FrameNow());
    return Subscription(std::move(node));
}

bool Scheduler::Due(RoutineEntry& routine, uint64_t frame, double dt) {
    auto& promise = routine.handle.promise();
    if (frame <= routine.waitFrame)
        return false;
    switch (promise.wait) {
        case Routine::promise_type::Wait::Frames:
            return frame >= routine.waitFrame + uint64_t(promise.framesLeft);
        case Routine::promise_type::Wait::Seconds:
            // This counts the wait down, so Due may be called just once per frame for a routine. A
            // wait of 0.05 s at dt 0.02 leaves 0.03, 0.01, then -0.01, and resumes on the third
            // frame.
            promise.secondsLeft -= dt;
            return promise.secondsLeft <= kTimeEpsilon;
        case Routine::promise_type::Wait::None:
            return true;
    }
    return true;
}

void Scheduler::Resume(RoutineEntry& routine, uint64_t frame) {
    routine.handle.resume();
    routine.waitFrame = frame;
    // The final suspend keeps a finished coroutine frame alive, so its error can still be read;
    // RunRoutines destroys it later.
    if (!routine.handle.done())
        return;
    routine.node->disposed = true;
    if (auto error = routine.handle.promise().error)
        LogFailure("A routine", error);
}

void Scheduler::RunRoutines() {
    const Time* time = FrameTime();
    // With no time known the frame is 0, and Due then lets nothing through.
    const uint64_t frame = time ? time->frameCount() : 0;
    const double dt = time ? time->deltaTime() : 0.0;
    const size_t count = routines_.size();  // routines started now ran their first step already
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& routine = routines_[i];
        if (!routine.node->Live())
            continue;
        if (routine.node->owner.Suspended()) {
            routine.node->disposed = true;
            continue;
        }
        if (Due(routine, frame, dt))
            Resume(routine, frame);
    }
    std::erase_if(routines_, [this](const RoutineEntry& routine) {
        if (routine.node->Live())
            return false;
        ended_.push_back(routine.handle);
        return true;
    });
    for (auto handle : ended_)
        handle.destroy();  // locals may start routines as they go
    ended_.clear();
}

size_t Scheduler::pendingCount() const {
    auto live = [](const auto& entry) { return entry.node->Live(); };
    return size_t(std::count_if(entries_.begin(), entries_.end(), live) +
                  std::count_if(routines_.begin(), routines_.end(), live));
}

// The current engine's scheduler reads that engine's time. Another scheduler uses the Time last
// passed to RunTimers, which must therefore outlive later calls; before the first pass it is null
// and FrameNow gives 0.
const Time* Scheduler::FrameTime() const {
    if (Engine::HasCurrent() && &Engine::Current().scheduler() == this)
        return &Engine::Current().time();
    return time_;
}

uint64_t Scheduler::FrameNow() const {
    const Time* time = FrameTime();
    return time ? time->frameCount() : 0;
}

}  // namespace engine
