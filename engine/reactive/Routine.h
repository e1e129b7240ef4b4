#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a routine waits for at a co_await.
struct NextFrame {};
struct WaitForSeconds {
    double seconds = 0.0;  // scaled game time
};
struct WaitForFrames {
    int frames = 1;
};

// A resumable routine: a coroutine returning Routine, started with Scheduler::Start. It runs at
// once up to its first co_await, then is resumed in the routines phase of later frames:
//   co_await NextFrame{};            the next frame
//   co_await WaitForFrames{n};       n frames later
//   co_await WaitForSeconds{s};      the first frame whose accumulated scaled time reaches s
// An exception leaving the routine ends it and is written to the log.
class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frames, Seconds };
        Wait wait = Wait::None;
        int framesLeft = 0;
        double secondsLeft = 0.0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return WaitFrames(1); }
        std::suspend_always await_transform(WaitForFrames w) {
            return WaitFrames(w.frames < 1 ? 1 : w.frames);
        }
        std::suspend_always await_transform(WaitForSeconds w) {
            wait = Wait::Seconds;
            secondsLeft = w.seconds;
            return {};
        }

    private:
        std::suspend_always WaitFrames(int frames) {
            wait = Wait::Frames;
            framesLeft = frames;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Takes the coroutine out of this object (the scheduler owns it from then on).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
