/*
 * Works out the wall-clock time at which the engine's running time was zero; the current time is
 * that moment plus the seconds run since, so later changes of the device clock do not move it.
 * Init subscribes to the load result and starts a lookup that asks a web page, a time service and
 * a list of time servers side by side. Answers are read on the HTTP worker and posted to the main
 * thread, where the first usable one sets the clock. When all sources fail and no network time is
 * known, the device clock is used and a retry is scheduled.
 */
#include "services/TimeHandler.h"

#include <charconv>
#include <cmath>
#include <set>

#include "base/Debuger.h"
#include "base/GameSetting.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

constexpr const char* kTimeServicePath = "/cgi-bin/gts/time5a.pr?a=1";

std::optional<DateTime> LocalFromDateHeader(const HttpResponse& response) {
    const auto header = response.Header("date");
    if (!header)
        return std::nullopt;
    const auto utc = engine::ParseHttpDate(*header);
    if (!utc)
        return std::nullopt;
    return DateTime::SpecifyKind(*utc, DateTimeKind::Utc).ToLocalTime();
}

// The body's first two characters are skipped; the rest is milliseconds since 1970-01-01 UTC.
std::optional<DateTime> LocalFromMilliseconds(const HttpResponse& response) {
    if (response.body.size() < 2)
        return std::nullopt;
    std::string_view text = std::string_view(response.body).substr(2);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    double millis = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), millis);
    // The whole text has to be a number, so "12ab" is refused; from_chars also accepts "inf" and
    // "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(millis))
        return std::nullopt;
    // The range is tested in floating point before the date is built, so a huge number yields no
    // time instead of a date beyond MaxTicks.
    const double ticks =
        static_cast<double>(DateTime::UnixEpochTicks) + millis * engine::TimeSpan::TicksPerMillisecond;
    if (ticks < 0 || ticks > static_cast<double>(DateTime::MaxTicks))
        return std::nullopt;
    return DateTime::UnixEpoch.AddMilliseconds(millis).ToLocalTime();
}

// Why a source gave no time, in the player's support terms.
std::string FailureReason(const HttpResponse& response) {
    std::string kind;
    switch (response.error) {
        case engine::HttpError::None:
            return "bad answer (no time in it, status " + std::to_string(response.status) + ")";
        case engine::HttpError::Tls:
            kind = "certificate refused or secure connection failed";
            break;
        case engine::HttpError::Timeout:
            kind = "timed out";
            break;
        case engine::HttpError::Resolve:
            kind = "host not found";
            break;
        case engine::HttpError::Connect:
            kind = "no connection";
            break;
        case engine::HttpError::TooLarge:
            kind = "answer too large";
            break;
        default:
            kind = "request failed";
            break;
    }
    return response.errorMessage.empty() ? kind : kind + " (" + response.errorMessage + ")";
}

// No scheme, no path: the host as given, and the path appended to it.
std::string TimeServiceAddress(std::string host) {
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + kTimeServicePath;
}

}  // namespace

// Progress of one LoadTime, shared by its requests. The count falls only on failures; the first
// success ends the lookup whatever is left.
struct TimeHandler::Lookup {
    int pendingRequests = 0;
    bool ended = false;
};

struct TimeHandler::State {
    bool configured = false;
    TimeHandlerHost host;
    TimeSourceSettings settings;
    std::unique_ptr<engine::HttpClient> http;
    std::shared_ptr<Lookup> current;
    engine::Subscription onLoadTime;
    uint64_t generation = 0;  // changes with every Reset, so a retry from before it does nothing
    std::set<std::string> reportedSources;  // whose failure is logged already
};

TimeHandler::State& TimeHandler::state() {
    static State state;
    return state;
}

DateTime TimeHandler::Now() {
    return GameStartTime.AddSeconds(Elapsed());
}

double TimeHandler::Elapsed() {
    const auto& realtime = state().host.realtimeSinceStartup;
    return realtime ? realtime() : 0.0;
}

void TimeHandler::Configure(TimeHandlerHost host, TimeSourceSettings settings) {
    State& s = state();
    s.http.reset();
    s.host = std::move(host);
    s.settings = std::move(settings);
    s.configured = true;
}

void TimeHandler::Reset() {
    State& s = state();
    s.onLoadTime.Dispose();
    s.current.reset();
    s.http.reset();  // cancels what is in flight
    s.host = {};
    s.configured = false;
    s.reportedSources.clear();
    ++s.generation;
    GameStartTime = DateTime::MinValue;
    GameStartTime_Net = DateTime::MinValue;
    bNetTime = false;
}

void TimeHandler::Init(std::function<void()> OnCompleted) {
    State& s = state();
    if (!s.configured)
        Configure(TimeHandlerHost::FromEngine(),
                  TimeSourceSettings::FromAssets(engine::Engine::Current().config().assetsDir));
    // With the device clock the callback runs before Init returns, and no request is sent.
    if (GameSetting::Current().bUseLocalTime) {
        UseDeviceClock();
        if (OnCompleted)
            OnCompleted();
        return;
    }
    // The subscription outlives the first result because it also serves Reload, so the callback
    // sits in a shared slot that is emptied on its first use.
    auto pending = std::make_shared<std::function<void()>>(std::move(OnCompleted));
    s.onLoadTime = OnLoadTime.Subscribe([pending](const eLoadTimeResultType& result) {
        if (result == eLoadTimeResultType::Reload) {
            LoadTime();
            return;
        }
        if (!*pending)
            return;
        // Taken out and cleared before the call: a network time found by a later retry raises
        // Success again and must not run it twice.
        const auto completed = std::move(*pending);
        *pending = nullptr;
        completed();
    });
    LoadTime();
}

void TimeHandler::LoadTime() {
    State& s = state();
    if (!s.http)
        s.http = std::make_unique<engine::HttpClient>(engine::HttpClientSettings{s.settings.caBundle});
    auto lookup = std::make_shared<Lookup>();
    // One request each for the web page and the time service, one per time server.
    lookup->pendingRequests = 2 + static_cast<int>(s.settings.timeServers.size());
    // From here on, late answers to an earlier lookup are ignored. The count is already complete,
    // so early failures cannot end the lookup too soon: with three time servers it is 5.
    s.current = lookup;
    GetTimeMethod1(lookup);
    GetTimeMethod2(lookup);
    GetTimeMethod3(lookup);
}

void TimeHandler::GetTimeMethod1(const std::shared_ptr<Lookup>& lookup) {
    HttpRequest request;
    request.method = "GET";
    request.url = state().settings.webPage;
    request.headers = {{"Accept", "text/html, application/xhtml+xml, */*"},
                       {"User-Agent", "Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.1; Trident/6.0)"},
                       {"Content-Type", "application/x-www-form-urlencoded"}};
    // A cached reply would carry the Date of an earlier moment.
    request.noCache = true;
    request.headersOnly = true;
    Ask(lookup, std::move(request), "GetTimeMethod1", LocalFromDateHeader);
}

void TimeHandler::GetTimeMethod2(const std::shared_ptr<Lookup>& lookup) {
    HttpRequest request;
    request.url = TimeServiceAddress(state().settings.timeService);
    request.maxBodyBytes = 4096;
    Ask(lookup, std::move(request), "GetTimeMethod2", LocalFromMilliseconds);
}

void TimeHandler::GetTimeMethod3(const std::shared_ptr<Lookup>& lookup) {
    for (const std::string& host : state().settings.timeServers) {
        HttpRequest request;
        request.url = host;
        request.headersOnly = true;
        Ask(lookup, std::move(request), "GetTimeMethod3", LocalFromDateHeader);
    }
}

void TimeHandler::Ask(const std::shared_ptr<Lookup>& lookup, HttpRequest request, const char* source,
                      AnswerReader read) {
    State& s = state();
    request.timeoutSeconds = s.settings.timeoutSeconds;
    auto post = s.host.postToMainThread;
    // Built before the request is moved away; the URL in it tells the time servers apart when
    // failures are reported.
    const std::string name = std::string(source) + " " + request.url;
    s.http->Send(std::move(request), [lookup, post, name, read](HttpResponse response) {
        if (response.error == engine::HttpError::Cancelled)
            return;  // the handler was reset
        // The answer is read here, on the worker; the result is handed to the main thread.
        const auto value = response.completed() ? read(response) : std::nullopt;
        std::string error = value ? "" : FailureReason(response);
        post([lookup, value, name, error = std::move(error)] { OnSourceEnded(lookup, value, name, error); });
    });
}

void TimeHandler::OnSourceEnded(const std::shared_ptr<Lookup>& lookup, std::optional<DateTime> localTime,
                                const std::string& source, const std::string& error) {
    if (lookup != state().current || lookup->ended)
        return;  // a later answer, or a lookup dropped by Reset
    if (localTime) {
        lookup->ended = true;
        // The answer is the time now, so the running time is taken off: 12:00:30 at 30 seconds
        // gives a start of 12:00:00, and Now reads 12:01:30 at 90 seconds.
        GameStartTime = localTime->AddSeconds(-Elapsed());
        GameStartTime_Net = GameStartTime;
        bNetTime = true;
        engine::Log::Info("GameStartTime(Net):" + GameStartTime.ToString());
        OnLoadTime.OnNext(eLoadTimeResultType::Success);
        return;
    }
    Debuger::Log(source + ": " + error);
    // Warned about once per source until Reset; the debug log above gets each repeated failure.
    if (state().reportedSources.insert(source).second)
        engine::Log::Warning("trusted clock: " + source + ": " + error);
    // Of five requests the first four failures stop here; the fifth goes on to end the lookup.
    if (--lookup->pendingRequests > 0)
        return;
    lookup->ended = true;
    // A network time from an earlier lookup is preferred to the device clock, so the running clock
    // stays and no result is raised.
    if (GameStartTime_Net != DateTime::MinValue)
        return;
    UseDeviceClock();
    // Success here means only that a clock is set, so that Init's caller can go on; bNetTime tells
    // which one.
    OnLoadTime.OnNext(eLoadTimeResultType::Success);
    const uint64_t generation = state().generation;
    // Reload makes Init's subscription call LoadTime again, and if all sources fail once more the
    // lookup comes back here; a network time ends the cycle.
    state().host.callLater(state().settings.retrySeconds, [generation] {
        if (generation == state().generation)
            OnLoadTime.OnNext(eLoadTimeResultType::Reload);
    });
}

void TimeHandler::UseDeviceClock() {
    // GameStartTime_Net is left untouched, since it holds network times only and tells
    // OnSourceEnded whether one was found since the last Reset.
    GameStartTime = DateTime::Now().AddSeconds(-Elapsed());
    bNetTime = false;
    engine::Log::Info("GameStartTime(Local):" + GameStartTime.ToString());
}
