/*
 * Collects jobs from any thread under a mutex and runs them on the thread that calls Drain.
 */
#include "engine/reactive/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

MainThreadDispatcher::MainThreadDispatcher() = default;
MainThreadDispatcher::~MainThreadDispatcher() = default;

void MainThreadDispatcher::Post(std::function<void()> work) {
    // Calling an empty std::function would throw, so it is never queued.
    if (!work)
        return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty())
            return;
        // Taking the whole queue lets the jobs run without the lock, so a job can call Post
        // without deadlocking.
        jobs.swap(queue_);
    }
    // One failing job must not drop the hand-overs queued behind it.
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("the main-thread hand-overs failed: ") + e.what());
        } catch (...) {
            Log::Error("the main-thread hand-overs failed with an unknown exception");
        }
    }
}

// Jobs that a running Drain has already taken are not counted.
size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
