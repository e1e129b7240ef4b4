#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reactive/Routine.h"
#include "engine/reactive/Subscription.h"

namespace engine {

class Component;
class Time;

// Timers, intervals, per-frame observations and resumable routines, stepped by the frame loop.
// Main thread only.
//
// Frame rules: whatever is set up during a frame starts counting with the next frame; a one-shot
// timer of s seconds fires in the timers phase of the first frame whose accumulated scaled frame
// time reaches s (so it never fires with time scale 0, unless s is 0); frames timers and routines
// count frames the same way. Callbacks bound to an object (Subscription::AddTo) never run once the
// object is destroyed. An exception thrown by a callback or a routine is logged and ends only that
// callback's run (routines end).
class Scheduler {
public:
    // Absorbs the rounding of float frame steps: 50 steps of 0.02 s reach 1 s.
    static constexpr double kTimeEpsilon = 1e-5;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `action` once, `seconds` of scaled game time from now.
    Subscription Timer(double seconds, std::function<void()> action);
    // Calls `action` once, `frames` frames from now (at least one: the next frame).
    Subscription TimerFrames(int frames, std::function<void()> action);
    // Calls `action` every `period` seconds of scaled game time, the first time one period from now.
    // A frame longer than several periods ticks once for each period it covers.
    Subscription Interval(double period, std::function<void()> action);
    // Calls `action` once every frame, in the timers phase.
    Subscription EveryFrame(std::function<void()> action);

    // Checks `getter` once per frame and calls `onChange` with the new value whenever it differs from
    // the value seen at the previous check (the value at subscription is not reported).
    template <class Getter, class OnChange>
    Subscription ObserveEveryValueChanged(Getter getter, OnChange onChange) {
        using Value = std::decay_t<std::invoke_result_t<Getter&>>;
        Value initial = getter();
        return EveryFrame([getter = std::move(getter), onChange = std::move(onChange),
                           last = std::move(initial)]() mutable {
            Value now = getter();
            if (now == last)
                return;
            last = now;
            onChange(last);
        });
    }

    // Starts a routine: it runs at once up to its first co_await. With an owner it stops for good
    // when the owner is destroyed, or is found disabled or inactive in a routines phase; a routine
    // cannot start on an owner that is not active and enabled. The handle stops it early.
    Subscription Start(Routine routine, Component* owner = nullptr);

    // Frame loop hooks, in frame order: routines that are due run after all Updates, then timers,
    // intervals and per-frame observations due this frame.
    void RunRoutines();
    void RunTimers(const Time& time);

    size_t pendingCount() const;  // live timers, intervals, observations and routines

private:
    enum class Kind { Seconds, Frames, Interval, EveryFrame };
    struct ActionNode : detail::SubscriptionNode {
        std::function<void()> action;
    };
    struct Entry {
        Kind kind;
        std::shared_ptr<ActionNode> node;
        uint64_t createdFrame;
        double remaining;   // seconds to the next call (Seconds, Interval)
        double period;      // Interval
        uint64_t dueFrame;  // Frames
    };
    struct RoutineEntry {
        Routine::Handle handle;
        std::shared_ptr<detail::SubscriptionNode> node;
        uint64_t waitFrame;  // the frame of the last co_await
    };

    Subscription Add(Kind kind, double seconds, uint64_t dueFrame, std::function<void()> action);
    void Call(ActionNode& node);
    bool Due(RoutineEntry& routine, uint64_t frame, double dt);
    void Resume(RoutineEntry& routine, uint64_t frame);
    const Time* FrameTime() const;
    uint64_t FrameNow() const;

    // Deques: callbacks may add entries during a pass without moving the ones being run.
    std::deque<Entry> entries_;
    std::deque<RoutineEntry> routines_;
    std::vector<std::function<void()>> released_;  // reused: pruning allocates nothing
    std::vector<Routine::Handle> ended_;
    const Time* time_ = nullptr;  // the frame loop's time, seen at the last RunTimers
};

}  // namespace engine
