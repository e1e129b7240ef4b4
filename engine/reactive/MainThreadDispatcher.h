#pragma once
#include <functional>

namespace engine {

// Hand-over from worker threads to the main thread: Post is thread-safe; the frame loop drains
// the queue at the start of every frame, in posting order.
class MainThreadDispatcher {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher();
    void Post(std::function<void()> work);
    void Drain();
};

}  // namespace engine
