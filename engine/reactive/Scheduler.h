#pragma once
// Owned by the reactive-streams work: resumable routines, one-shot timers (seconds and frames),
// intervals and per-frame value observations, stepped by the frame loop.
namespace engine {

class Time;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    // Frame loop hooks, in frame order: routines that yielded "next frame" run after all Updates,
    // then timers, intervals and per-frame observations due this frame.
    void RunRoutines();
    void RunTimers(const Time& time);
};

}  // namespace engine
