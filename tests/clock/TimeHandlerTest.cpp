#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "base/GameSetting.h"
#include "clock/ScopedTimeZone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "services/TimeHandler.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPaths.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackRequest;
using testsupport::LoopbackResponse;

namespace {

using Scheme = LoopbackHttpServer::Scheme;
using namespace std::chrono_literals;

// The main thread as the trusted clock sees it: jobs posted from the HTTP worker, a real-time
// clock that moves only when the test says, and delayed calls that fire when it reaches them.
class FakeMainThread {
public:
    // The returned functions hold a raw pointer to this object, so it has to outlive their use by
    // TimeHandler; the fixture's TearDown resets the handler before main_ is destroyed.
    // postToMainThread locks and may be called from other threads, while the other two touch now_
    // and timers_ without a lock and belong on the test thread.
    TimeHandlerHost Host() {
        TimeHandlerHost host;
        host.realtimeSinceStartup = [this] { return now_; };
        host.postToMainThread = [this](std::function<void()> job) {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(job));
            wake_.notify_all();
        };
        host.callLater = [this](double seconds, std::function<void()> job) {
            timers_.push_back({now_ + seconds, std::move(job)});
        };
        return host;
    }

    // Runs posted jobs, one at a time in the order they came, until `done` holds (asked after each,
    // so that jobs posted together do not run past it) or `limit` of wall-clock time has passed.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                if (!wake_.wait_until(lock, deadline, [this] { return !posted_.empty(); }))
                    return done();
                job = std::move(posted_.front());
                posted_.pop_front();
            }
            job();
            ++ran_;
        }
        return true;
    }

    // Moves the real-time clock forward and fires the delayed calls it reaches.
    void Advance(double seconds) {
        now_ += seconds;
        for (size_t i = 0; i < timers_.size();) {
            // The tolerance absorbs rounding: adding 9.9 and then 0.1 may land a hair under the 10
            // s mark.
            if (timers_[i].due > now_ + 1e-9) {
                ++i;
                continue;
            }
            // The job is moved out and its entry erased before it runs, because it may call
            // callLater and grow timers_ in the middle of the loop. The index stays put, since the
            // next entry slides into this place.
            auto job = std::move(timers_[i].job);
            timers_.erase(timers_.begin() + static_cast<long>(i));
            job();
        }
    }

    int jobsRun() const { return ran_; }
    size_t pendingTimers() const { return timers_.size(); }

private:
    struct Timer {
        double due;
        std::function<void()> job;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> posted_;
    std::vector<Timer> timers_;
    double now_ = 0;
    int ran_ = 0;
};

LoopbackResponse DateAnswer(std::string date, double delaySeconds = 0) {
    LoopbackResponse response;
    response.headers = {{"Date", std::move(date)}};
    response.delaySeconds = delaySeconds;
    return response;
}

LoopbackResponse Silent() {
    LoopbackResponse response;
    response.silent = true;
    return response;
}

LoopbackResponse Body(std::string body) {
    LoopbackResponse response;
    response.body = std::move(body);
    return response;
}

// An address where nothing listens: a request there is refused at once.
std::string RefusedAddress() {
    LoopbackHttpServer gone(Scheme::Https, [](const LoopbackRequest&) { return LoopbackResponse{}; });
    return gone.hostPort();
}

// 2026-12-20 10:30:05 UTC, a Sunday.
constexpr int64_t kAnswerMillis = 1797762605000;
const DateTime kAnswerUtc(2026, 12, 20, 10, 30, 5, DateTimeKind::Utc);
// More than half a year before the answer's date, so a result shows at a glance which clock it
// came from.
const DateTime kDevice(2026, 6, 1, 9, 0, 0, DateTimeKind::Utc);

// Gives a test four local sources, a fake host, a device clock it can move and a UTC+8 zone.
// Members are destroyed after TearDown has reset the handler, so main_, which the handler's host
// functions point to, is still there when the handler lets go.
class TimeHandlerTest : public testing::Test {
protected:
    // A handler per source: the web page, the time service and the two time servers.
    using Handler = LoopbackHttpServer::Handler;

    void SetUp() override {
        TimeHandler::Reset();
        previousSetting_ = GameSetting::Current();
    }
    void TearDown() override {
        TimeHandler::Reset();
        GameSetting::Current() = previousSetting_;
    }

    // Starts one loopback HTTPS server per source and points the settings at them; an empty
    // handler leaves that source refused.
    void StartSources(Handler webPage, Handler timeService, Handler server1, Handler server2,
                      double timeoutSeconds = 2.0) {
        // A refused source adds no entry to servers_, so an index counts running servers and not
        // sources: with a null third handler, servers_[2] is the second time server.
        auto start = [this](Handler handler) -> std::string {
            if (!handler)
                return RefusedAddress();
            servers_.push_back(std::make_unique<LoopbackHttpServer>(Scheme::Https, std::move(handler)));
            return servers_.back()->hostPort();
        };
        TimeSourceSettings settings;
        settings.webPage = "https://" + start(std::move(webPage)) + "/";
        settings.timeService = "https://" + start(std::move(timeService));
        // Braced lists are evaluated left to right, which keeps server1 ahead of server2 in
        // servers_.
        settings.timeServers = {start(std::move(server1)), start(std::move(server2))};
        settings.timeoutSeconds = timeoutSeconds;
        settings.retrySeconds = 10.0;
        settings.caBundle = testsupport::TestCertificates::Get().caFile.string();
        TimeHandler::Configure(main_.Host(), settings);
    }

    // Now() is read inside the callback to pin down that the clock is already set when completion
    // is reported.
    void Init() {
        TimeHandler::Init([this] {
            ++completed_;
            nowAtCompletion_ = TimeHandler::Now();
        });
    }

    bool WaitForCompletion() {
        return main_.RunUntil([this] { return completed_ > 0; });
    }

    int TotalRequests() const {
        int total = 0;
        for (const auto& server : servers_)
            total += server->requestCount();
        return total;
    }

    // POSIX zone strings count westward, so "CST-8" is eight hours ahead of UTC.
    const ScopedTimeZone zone_{"CST-8"};
    std::shared_ptr<engine::ManualDeviceClock> device_ = std::make_shared<engine::ManualDeviceClock>(kDevice);
    const engine::ScopedDeviceClock installed_{device_};
    engine::LogCapture log_;
    FakeMainThread main_;
    std::vector<std::unique_ptr<LoopbackHttpServer>> servers_;
    int completed_ = 0;
    DateTime nowAtCompletion_;
    GameSetting previousSetting_;
};

TEST_F(TimeHandlerTest, FirstAnswerWinsAndLaterOnesAreIgnored) {
    // The page answers after 0.4 s with a different time and the time service at once, so the
    // service should win whichever was asked first.
    StartSources([](const LoopbackRequest&) { return DateAnswer("Mon, 21 Dec 2026 00:00:00 GMT", 0.4); },
                 [](const LoopbackRequest&) { return Body("a=" + std::to_string(kAnswerMillis)); }, nullptr,
                 nullptr);
    main_.Advance(100);  // the process has run for 100 s
    Init();
    ASSERT_TRUE(WaitForCompletion());

    const DateTime local = kAnswerUtc.ToLocalTime();  // 18:30:05 in UTC+8
    EXPECT_EQ(nowAtCompletion_, local);
    EXPECT_EQ(nowAtCompletion_.Kind(), DateTimeKind::Local);
    // The start is the network time less the uptime: 18:30:05 minus 100 s gives 18:28:25.
    EXPECT_EQ(TimeHandler::GameStartTime, local.AddSeconds(-100));
    EXPECT_EQ(TimeHandler::GameStartTime_Net, TimeHandler::GameStartTime);
    EXPECT_TRUE(TimeHandler::bNetTime);
    EXPECT_TRUE(log_.Contains("GameStartTime(Net):" + TimeHandler::GameStartTime.ToString()));

    // The web page's later answer arrives and changes nothing.
    ASSERT_TRUE(main_.RunUntil([this] { return main_.jobsRun() == 4; }));
    // Four jobs have run, one for each source with the two refused ones included, so the late
    // answer has been handled by now.
    EXPECT_EQ(TimeHandler::GameStartTime, local.AddSeconds(-100));
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(main_.pendingTimers(), 0u);  // no retry after a network time
}

TEST_F(TimeHandlerTest, SourcesAreAskedAsTheyExpect) {
    StartSources([](const LoopbackRequest&) { return DateAnswer("Sun, 20 Dec 2026 10:30:05 GMT"); },
                 [](const LoopbackRequest&) { return Body("xx1"); },
                 [](const LoopbackRequest&) { return DateAnswer("Sun, 20 Dec 2026 10:30:05 GMT"); },
                 [](const LoopbackRequest&) { return DateAnswer("Sun, 20 Dec 2026 10:30:05 GMT"); });
    Init();
    ASSERT_TRUE(WaitForCompletion());
    // Completion comes with the first usable answer. Waiting for four jobs makes sure that all the
    // servers have recorded their request before the lists are indexed.
    ASSERT_TRUE(main_.RunUntil([this] { return main_.jobsRun() == 4; }));

    const LoopbackRequest page = servers_[0]->requests().at(0);
    EXPECT_EQ(page.method, "GET");
    EXPECT_EQ(page.target, "/");
    EXPECT_EQ(page.Header("Accept"), "text/html, application/xhtml+xml, */*");
    EXPECT_EQ(page.Header("User-Agent"), "Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.1; Trident/6.0)");
    EXPECT_EQ(page.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(page.Header("Cache-Control"), "no-cache, no-store");
    EXPECT_EQ(servers_[1]->requests().at(0).target, "/cgi-bin/gts/time5a.pr?a=1");
    EXPECT_EQ(servers_[2]->requests().at(0).target, "/");
    EXPECT_EQ(servers_[3]->requests().at(0).target, "/");
}

TEST_F(TimeHandlerTest, MalformedDatesAreIgnoredWhileAnotherSourceAnswers) {
    // Three sources cannot give a time: the first ends in "UTC" where "GMT" is required, the
    // second is silent, and the third says Monday for a date that is a Sunday. The fourth is good
    // but 0.2 s late, which gives the bad answers the chance to arrive first.
    StartSources([](const LoopbackRequest&) { return DateAnswer("Sun, 20 Dec 2026 10:30:05 UTC"); },
                 [](const LoopbackRequest&) { return Silent(); },
                 [](const LoopbackRequest&) { return DateAnswer("Mon, 20 Dec 2026 10:30:05 GMT"); },
                 [](const LoopbackRequest&) { return DateAnswer("Tue, 22 Dec 2026 08:00:00 GMT", 0.2); });
    Init();
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_TRUE(TimeHandler::bNetTime);
    EXPECT_EQ(TimeHandler::Now(), DateTime(2026, 12, 22, 16, 0, 0));  // 08:00 UTC in UTC+8
}

struct ServiceBodyCase {
    const char* body;
    std::optional<DateTime> utc;  // none: the answer gives no time
};

class TimeServiceBody : public TimeHandlerTest, public testing::WithParamInterface<ServiceBodyCase> {};

TEST_P(TimeServiceBody, SkipsTwoCharactersAndReadsMilliseconds) {
    const std::string body = GetParam().body;
    StartSources(
        nullptr, [body](const LoopbackRequest&) { return Body(body); }, nullptr, nullptr);
    Init();
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_EQ(TimeHandler::bNetTime, GetParam().utc.has_value());
    EXPECT_EQ(TimeHandler::Now(), GetParam().utc ? GetParam().utc->ToLocalTime() : kDevice.ToLocalTime());
}

// The first two characters are dropped whatever they are, line breaks included. Without a prefix,
// "1797762605000" loses its "17" and reads as 97762605000 ms, a day in 1973. "xx0" is a real time,
// the epoch, and not a failure; ".4" leaves the millisecond unchanged. An empty rest, trailing
// letters, "nan" and a number far out of range give no time.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeServiceBody,
    testing::Values(ServiceBodyCase{"a=1797762605000", kAnswerUtc},
                    ServiceBodyCase{"\r\n1797762605123\n", kAnswerUtc.AddMilliseconds(123)},
                    ServiceBodyCase{"xx1797762605000.4", kAnswerUtc},
                    ServiceBodyCase{"xx0", DateTime::UnixEpoch},
                    ServiceBodyCase{
                        "1797762605000",
                        DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMilliseconds(97762605000)},
                    ServiceBodyCase{"a=", std::nullopt}, ServiceBodyCase{"a", std::nullopt},
                    ServiceBodyCase{"a=17977x", std::nullopt}, ServiceBodyCase{"a=nan", std::nullopt},
                    ServiceBodyCase{"a=1e300", std::nullopt}));

TEST_F(TimeHandlerTest, SilentSourcesFallBackToTheDeviceClockAndRetry) {
    std::atomic<int> pageRequests{0};
    StartSources(
        [&pageRequests](const LoopbackRequest&) {
            // Silent at the first two lookups, answering from the third on.
            return ++pageRequests <= 2 ? Silent() : DateAnswer("Sun, 20 Dec 2026 10:30:05 GMT");
        },
        [](const LoopbackRequest&) { return Silent(); }, [](const LoopbackRequest&) { return Silent(); },
        [](const LoopbackRequest&) { return Silent(); }, 0.3);
    main_.Advance(20);
    Init();
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_FALSE(TimeHandler::bNetTime);
    // The device reads 17:00:00 in UTC+8; less 20 s of uptime, the start is 16:59:40.
    EXPECT_EQ(TimeHandler::GameStartTime, kDevice.ToLocalTime().AddSeconds(-20));
    EXPECT_EQ(TimeHandler::GameStartTime_Net, DateTime::MinValue);
    EXPECT_EQ(nowAtCompletion_, kDevice.ToLocalTime());
    EXPECT_TRUE(log_.Contains("GameStartTime(Local):" + TimeHandler::GameStartTime.ToString()));
    EXPECT_EQ(TotalRequests(), 4);

    // Nothing more until the retry delay has passed; meanwhile the device clock moves a day.
    device_->Advance(TimeSpan(1, 0, 0, 0));
    // The retry was set at 20 s of uptime and is due at 30 s; this stops just short, at 29.9 s.
    main_.Advance(9.9);
    EXPECT_EQ(TotalRequests(), 4);
    main_.Advance(0.1);
    // Eight requests show that the second lookup went out. The new timer shows that it has also
    // failed, since the first timer was removed when it fired.
    ASSERT_TRUE(main_.RunUntil([this] { return TotalRequests() == 8 && main_.pendingTimers() == 1; }));
    // The second lookup failed too: the base is read from the (moved) device clock again.
    EXPECT_FALSE(TimeHandler::bNetTime);
    EXPECT_EQ(TimeHandler::GameStartTime, kDevice.ToLocalTime().AddDays(1).AddSeconds(-30));
    EXPECT_EQ(completed_, 1);

    main_.Advance(10);
    ASSERT_TRUE(main_.RunUntil([] { return TimeHandler::bNetTime; }));
    EXPECT_EQ(TimeHandler::Now(), kAnswerUtc.ToLocalTime());
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(main_.pendingTimers(), 0u);
}

// Each source that gave no time says why, once, however often the lookup is retried.
TEST_F(TimeHandlerTest, EachFailingSourceLogsItsReasonOnce) {
    // The sources fail in four ways: silence, a body with no number, a refused connection, and a
    // reply without a Date header. Three servers run, so servers_[2] below is the last source.
    StartSources([](const LoopbackRequest&) { return Silent(); },
                 [](const LoopbackRequest&) { return Body("no time here"); }, nullptr,
                 [](const LoopbackRequest&) { return LoopbackResponse{}; }, 0.3);
    Init();
    ASSERT_TRUE(WaitForCompletion());
    const std::string page = "GetTimeMethod1 https://" + servers_[0]->hostPort() + "/: timed out";
    const std::string service = "GetTimeMethod2 https://" + servers_[1]->hostPort() +
                                "/cgi-bin/gts/time5a.pr?a=1: bad answer (no time in it, status 200)";
    const std::string noDate = "GetTimeMethod3 " + servers_[2]->hostPort() + ": bad answer";
    for (const std::string& reason : {page, service, noDate, std::string("GetTimeMethod3 ")})
        EXPECT_TRUE(log_.Contains(reason)) << reason;
    // RefusedAddress's port was not kept, so just the ending of that message can be checked.
    EXPECT_TRUE(log_.Contains(": no connection")) << "the refused time server";

    auto warnings = [this] {
        return std::count_if(log_.lines().begin(), log_.lines().end(), [](const std::string& line) {
            return line.find("trusted clock:") != std::string::npos;
        });
    };
    EXPECT_EQ(warnings(), 4);
    main_.Advance(10);  // the retry fails the same way
    // Three running servers asked twice make six requests. The pending timer marks the end of the
    // second lookup, after which the warning count must still be four.
    ASSERT_TRUE(main_.RunUntil([this] { return TotalRequests() == 6 && main_.pendingTimers() == 1; }));
    EXPECT_EQ(warnings(), 4);
}

// A certificate that does not verify is named as the reason.
TEST_F(TimeHandlerTest, ARefusedCertificateIsTheReasonGiven) {
    LoopbackHttpServer untrusted(
        Scheme::Https, [](const LoopbackRequest&) { return DateAnswer("Sun, 20 Dec 2026 10:30:05 GMT"); });
    TimeSourceSettings settings;
    settings.webPage = "https://" + untrusted.hostPort() + "/";
    settings.timeService = RefusedAddress();
    settings.timeServers = {RefusedAddress(), RefusedAddress()};
    settings.timeoutSeconds = 2.0;  // and the system's authorities, which do not know the test's
    TimeHandler::Configure(main_.Host(), settings);
    Init();
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_FALSE(TimeHandler::bNetTime);
    EXPECT_TRUE(log_.Contains("GetTimeMethod1 https://" + untrusted.hostPort() +
                              "/: certificate refused or secure connection failed"));
}

// A network time, once obtained, is the clock for the rest of the run: a later lookup in which
// every source fails does not fall back to the device clock.
TEST_F(TimeHandlerTest, ANetworkTimeSurvivesALaterLookupThatFails) {
    std::atomic<bool> answering{true};
    StartSources(
        nullptr,
        [&answering](const LoopbackRequest&) {
            return answering ? Body("a=" + std::to_string(kAnswerMillis)) : Body("broken");
        },
        nullptr, nullptr);
    Init();
    ASSERT_TRUE(WaitForCompletion());
    ASSERT_TRUE(TimeHandler::bNetTime);
    const DateTime start = TimeHandler::GameStartTime;

    answering = false;
    const int jobs = main_.jobsRun();
    // Reload makes the handler ask its sources again although it already has a time; now the time
    // service's body is "broken".
    TimeHandler::OnLoadTime.OnNext(eLoadTimeResultType::Reload);
    ASSERT_TRUE(main_.RunUntil([&] { return main_.jobsRun() == jobs + 4; }));
    EXPECT_TRUE(TimeHandler::bNetTime);
    EXPECT_EQ(TimeHandler::GameStartTime, start);
    EXPECT_EQ(TimeHandler::Now(), kAnswerUtc.ToLocalTime());
    EXPECT_FALSE(log_.Contains("GameStartTime(Local)"));
    EXPECT_EQ(main_.pendingTimers(), 0u) << "no retry while the network time stands";
}

TEST_F(TimeHandlerTest, UseLocalTimeAsksNoSource) {
    const auto answer = [](const LoopbackRequest&) { return DateAnswer("Sun, 20 Dec 2026 10:30:05 GMT"); };
    StartSources(answer, answer, answer, answer);
    GameSetting::Current().bUseLocalTime = true;
    main_.Advance(5);
    Init();
    EXPECT_EQ(completed_, 1);  // at once, on the calling thread
    EXPECT_FALSE(TimeHandler::bNetTime);
    EXPECT_EQ(TimeHandler::GameStartTime, kDevice.ToLocalTime().AddSeconds(-5));
    EXPECT_TRUE(log_.Contains("GameStartTime(Local):"));
    // The condition is never met, so this runs for the full 200 ms and gives a stray request time
    // to show up.
    main_.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(TotalRequests(), 0);
    EXPECT_EQ(main_.pendingTimers(), 0u);
}

TEST_F(TimeHandlerTest, NowIgnoresDeviceClockChangesUntilTheNextStart) {
    StartSources(
        nullptr, [](const LoopbackRequest&) { return Body("a=" + std::to_string(kAnswerMillis)); }, nullptr,
        nullptr);
    Init();
    ASSERT_TRUE(WaitForCompletion());
    const DateTime before = TimeHandler::Now();
    // Now() follows the uptime from a fixed start and does not read the device clock again, which
    // is why a day's jump changes nothing while 60 s of uptime adds exactly 60 s.
    device_->Advance(TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(TimeHandler::Now(), before);
    main_.Advance(60);
    EXPECT_EQ(TimeHandler::Now(), before.AddSeconds(60));

    // A restart without network follows the changed device clock.
    TimeHandler::Reset();
    // StartSources configures the handler again, this time with four refused sources. completed_
    // has to go back to 0 as well, since WaitForCompletion would return at once on the old count.
    StartSources(nullptr, nullptr, nullptr, nullptr);
    completed_ = 0;
    Init();
    ASSERT_TRUE(WaitForCompletion());
    EXPECT_EQ(TimeHandler::Now(), kDevice.ToLocalTime().AddDays(1));
}

// Without Configure, Init takes the running engine as its host and the sources from the engine's
// settings asset; the retry waits for the engine's scheduler.
TEST_F(TimeHandlerTest, RunsOnTheEngineWithTheSettingsAsset) {
    LoopbackHttpServer server(Scheme::Https, [](const LoopbackRequest&) {
        return DateAnswer("Sun, 20 Dec 2026 10:30:05 UTC");  // never a usable time
    });
    testsupport::TempDir folder;
    std::filesystem::create_directories(folder.path() / "assets/Settings");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine is built. All four sources name the same server, which explains the
    // request counts of 4 and 8 below.
    std::ofstream(folder.path() / "assets/Settings/TimeSources.json")
        << R"({"webPage": ")" << server.url("/") << R"(", "timeService": ")" << server.url("")
        << R"(", "timeServers": [")" << server.hostPort() << R"(", ")" << server.hostPort()
        << R"("], "timeoutSeconds": 2, "retrySeconds": 10, "caBundle": ")"
        << testsupport::TestCertificates::Get().caFile.string() << R"("})";
    engine::EngineConfig config;
    config.assetsDir = folder.path() / "assets";
    config.dataDir = folder.path() / "data";
    engine::Engine engine(config);
    // Locals are destroyed in reverse order, so this runs before the engine's destructor, also
    // when an ASSERT leaves the test early. TearDown's own Reset would come too late.
    struct ResetFirst {
        ~ResetFirst() { TimeHandler::Reset(); }  // before the engine goes
    } resetFirst;

    const auto runFrames = [&engine](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // A frame moves engine time by 0.02 s, while the 1 ms sleep gives the worker threads
            // real time to deliver their answers.
            engine.Frame(0.02f);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    };
    Init();
    ASSERT_TRUE(runFrames([this] { return completed_ > 0; }));
    EXPECT_FALSE(TimeHandler::bNetTime);
    EXPECT_EQ(server.requestCount(), 4);
    EXPECT_EQ(TimeHandler::Now(), kDevice.ToLocalTime());
    EXPECT_EQ(TimeHandler::Now(),
              TimeHandler::GameStartTime.AddSeconds(engine.time().realtimeSinceStartup()));

    // One 9 s frame stays short of the 10 s retry delay, and the 1 s frame after it reaches it.
    engine.Frame(9.0f);
    EXPECT_EQ(server.requestCount(), 4);
    engine.Frame(1.0f);
    ASSERT_TRUE(runFrames([&server] { return server.requestCount() == 8; }));
}

}  // namespace
