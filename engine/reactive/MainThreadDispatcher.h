#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hand-over from worker threads to the main thread: Post is thread-safe; the frame loop drains
// the queue at the start of every frame, in posting order. Work posted while draining runs in the
// next drain, so a job that re-posts itself cannot stall the frame.
class MainThreadDispatcher {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    void Post(std::function<void()> work);
    // Runs every job posted before the call, in posting order, on the calling (main) thread.
    void Drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
