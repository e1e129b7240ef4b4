#include "engine/reactive/Scheduler.h"

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;
void Scheduler::RunRoutines() {}
void Scheduler::RunTimers(const Time&) {}

}  // namespace engine
