#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/reactive/Subject.h"
#include "engine/time/DateTime.h"
#include "services/TimeSourceSettings.h"

enum class eLoadTimeResultType : int32_t { Success = 0, Reload = 1 };

// What the trusted clock needs from its host. FromEngine() gives the running engine's.
struct TimeHandlerHost {
    // Real seconds since the process started; keeps counting while the device sleeps. Main thread.
    std::function<double()> realtimeSinceStartup;
    // Runs the job on the main thread; called from the HTTP worker.
    std::function<void(std::function<void()>)> postToMainThread;
    // Runs the job on the main thread after the given seconds of game time.
    std::function<void(double, std::function<void()>)> callLater;

    static TimeHandlerHost FromEngine();
};

// The game's one current time, which moving the device clock forward does not change: a base
// taken from internet time sources at start (or from the device clock when none answers, retried
// in the background) plus the real time elapsed since the process started. All times are local
// wall-clock times of the device's time zone. Main thread only.
class TimeHandler {
public:
    TimeHandler() = delete;

    // The trusted wall-clock time at the moment the process started; MinValue until a lookup ended.
    static inline engine::DateTime GameStartTime = engine::DateTime::MinValue;
    // The same base when it came from the network; MinValue until the first network answer.
    static inline engine::DateTime GameStartTime_Net = engine::DateTime::MinValue;
    // True when the current base came from the network.
    static inline bool bNetTime = false;
    // The result of each lookup: Success (a base is set) or Reload (start the next lookup).
    static inline engine::Subject<eLoadTimeResultType> OnLoadTime;

    static engine::DateTime Now();

    // Called once at start-up. OnCompleted runs once, on the main thread, as soon as a base is
    // set: at most about one source time limit later. With GameSetting::bUseLocalTime the device
    // clock is used at once and nothing is asked.
    static void Init(std::function<void()> OnCompleted);

    // The host and sources the next Init uses. Without this call, Init uses the running engine
    // and the settings asset "Settings/TimeSources" of its assets folder.
    static void Configure(TimeHandlerHost host, TimeSourceSettings settings);
    // Back to the unset state: forgets the base and the configuration, drops the lookup in flight
    // (its answers are ignored) and the pending retry. For a new run of the engine and for tests.
    static void Reset();

private:
    struct Lookup;
    struct State;
    using AnswerReader = std::optional<engine::DateTime> (*)(const engine::HttpResponse&);
    static State& state();
    static double Elapsed();
    static void LoadTime();
    static void Ask(const std::shared_ptr<Lookup>& lookup, engine::HttpRequest request, const char* source,
                    AnswerReader read);
    static void GetTimeMethod1(const std::shared_ptr<Lookup>& lookup);
    static void GetTimeMethod2(const std::shared_ptr<Lookup>& lookup);
    static void GetTimeMethod3(const std::shared_ptr<Lookup>& lookup);
    static void OnSourceEnded(const std::shared_ptr<Lookup>& lookup,
                              std::optional<engine::DateTime> localTime, const std::string& source,
                              const std::string& error);
    static void UseDeviceClock();
};
