#include "engine/reactive/MainThreadDispatcher.h"

namespace engine {

MainThreadDispatcher::MainThreadDispatcher() = default;
MainThreadDispatcher::~MainThreadDispatcher() = default;

void MainThreadDispatcher::Post(std::function<void()> work) {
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
        jobs.swap(queue_);
    }
    for (auto& job : jobs)
        job();
}

size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
