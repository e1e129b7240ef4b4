/*
 * Checks that a scheduled reminder is sent once when its time comes, and that a newer one with the
 * same id takes its place. Frames stand in for time: Schedule stores a request, Engine::Frame
 * moves the clock, and a due request goes to the notification service, whose answer carries the id
 * used for a later replacement. The last test uses the D-Bus service instead of the recorder, with
 * no bus to reach.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Notifications.h"
#include "platform/desktop/ReturnReminder.h"
#include "support/ScopedEnv.h"

namespace {

// Answers at once, with ids 41, 42, ...
class RecordingNotifications final : public engine::Notifications {
public:
    // Points into the fixture, because the reminder owns this recorder and the test still has to
    // read what was sent.
    std::vector<engine::DesktopNotification>* sent;
    explicit RecordingNotifications(std::vector<engine::DesktopNotification>* out) : sent(out) {}
    void Notify(engine::DesktopNotification notification, OnDone onDone) override {
        sent->push_back(notification);
        // The push comes first, so the size already counts this message: the first gets 41, the
        // second 42.
        onDone({true, static_cast<uint32_t>(40 + sent->size()), ""});
    }
};

class ReturnReminderTest : public ::testing::Test {
protected:
    void Seconds(double seconds) {
        // Ten frames make a second. Adding 0.5 rounds to the nearest frame, so 29.8 gives 298 even
        // if the product falls just below it.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            engine_.Frame(0.1f);
    }
    // Members are destroyed in reverse order, so the reminder goes before the list and the engine
    // it refers to.
    engine::Engine engine_;
    std::vector<engine::DesktopNotification> sent;
    ReturnReminder reminder{engine_, std::make_unique<RecordingNotifications>(&sent)};
};

TEST_F(ReturnReminderTest, ShowsOnceWhenDueWithTheGamesNameForNoTitle) {
    reminder.Schedule(100, "", "Come back", 30.0);
    // 29.8 and then 30.2 seconds lie on either side of the 30 second delay, with room for the
    // rounding error of summed 0.1f steps.
    Seconds(29.8);
    EXPECT_TRUE(sent.empty());
    Seconds(0.4);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].appName, "parkloop");
    EXPECT_EQ(sent[0].summary, "parkloop");
    EXPECT_EQ(sent[0].body, "Come back");
    EXPECT_EQ(sent[0].replacesId, 0u);
    Seconds(60);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(reminder.waiting(), 0u);
}

TEST_F(ReturnReminderTest, ANewRequestReplacesTheWaitingOneAndTheShownMessage) {
    reminder.Schedule(100, "Title", "first", 10.0);
    // The same id drops "first" together with its due time, so nothing is sent at 10 seconds. Id 7
    // is independent: it goes out at 5 seconds and takes service id 41, which leaves 42 for
    // "second" at 20.
    reminder.Schedule(100, "Title", "second", 20.0);
    reminder.Schedule(7, "Other", "other", 5.0);
    Seconds(20.2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body, "other");
    EXPECT_EQ(sent[1].body, "second");
    EXPECT_EQ(sent[1].summary, "Title");
    reminder.Schedule(100, "Title", "third", 1.0);
    Seconds(1.2);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].replacesId, 42u);  // the id the service gave "second"
}

using testsupport::ScopedEnv;

// Wherever the bus is missing, one line says so and no bus is started for the game.
TEST(ReturnReminderOverDbus, NoSessionBusCostsOneLogLine) {
    struct Case {
        const char* name;
        const char* address;
        const char* runtimeDir;
    };
    const Case cases[] = {
        {"a named bus that is not there", "unix:path=/nonexistent/parkloop-test-bus", nullptr},
        {"no bus named and no user bus", nullptr, "/nonexistent/parkloop-runtime"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.address);
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeDir);
        engine::Engine engine;
        engine::LogCapture log;
        {
            ReturnReminder reminder(engine, engine::OpenDbusNotifications(engine.dispatcher()));
            reminder.Schedule(100, "", "Come back", 1.0);
            // Eleven frames make 1.1 seconds, just past the delay of 1.
            for (int i = 0; i < 11; ++i)
                engine.Frame(0.1f);
            // The answer comes from a worker; wait (in real time) until the main thread has it.
            for (int i = 0; i < 500 && !log.Contains("not shown"); ++i) {
                // Frames of length zero let the answer in without moving the game's clock. The
                // wait ends after about 5 seconds at most.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                engine.Frame(0.0f);
            }
        }
        size_t lines = 0;
        for (const std::string& line : log.lines())
            lines += line.find("not shown: no session bus") != std::string::npos;
        EXPECT_EQ(lines, 1u);
    }
}

}  // namespace
