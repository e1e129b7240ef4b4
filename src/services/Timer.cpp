#include "services/Timer.h"

#include <utility>

Timer::Timer(eTimerName name, float time, std::function<void()> handler)
    : Handler(std::move(handler)), DelayTime(time), CurrentTime(time), TimerName(name) {}

Timer::Timer(eTimerName name, float time, ArgsCallback argsHandler, std::vector<std::any> args)
    : ArgsHandler(std::move(argsHandler)),
      DelayTime(time),
      Args(std::move(args)),
      CurrentTime(time),
      TimerName(name) {}

void Timer::Notify() {
    // Copies, so that a callback that clears this timer does not destroy the function it runs in.
    if (auto handler = Handler)
        handler();
    if (auto argsHandler = ArgsHandler) {
        auto args = Args;
        argsHandler(args);
    }
}

void Timer::CleanUp() {
    TimerName = eTimerName::None;
    Handler = nullptr;
    ArgsHandler = nullptr;
    CurrentTime = 0.0f;
    IsPause = false;
}
