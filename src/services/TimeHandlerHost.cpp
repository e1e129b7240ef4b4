/*
 * Fills a host record with callables that reach the current engine: its real-time clock,
 * main-thread dispatcher and scheduler. They capture references, not copies, so they may be called
 * only while that engine lives.
 */
#include "engine/core/Engine.h"
#include "engine/reactive/MainThreadDispatcher.h"
#include "engine/reactive/Scheduler.h"
#include "services/TimeHandler.h"

TimeHandlerHost TimeHandlerHost::FromEngine() {
    engine::Engine& host = engine::Engine::Current();
    TimeHandlerHost out;
    out.realtimeSinceStartup = [&host] { return host.time().realtimeSinceStartup(); };
    out.postToMainThread = [&dispatcher = host.dispatcher()](std::function<void()> job) {
        dispatcher.Post(std::move(job));
    };
    out.callLater = [&host](double seconds, std::function<void()> job) {
        std::move(host.scheduler().Timer(seconds, std::move(job))).Detach();
    };
    return out;
}
