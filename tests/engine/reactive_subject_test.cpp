/*
 * Checks how a subject passes values to its handlers and what the subscription handles do. OnNext
 * calls the handlers one after another before it returns, so the tests can compare a log right
 * after it. A Subscription owns its entry and ends it when destroyed or overwritten, while Detach
 * gives up that ownership and leaves a weak handle that can still dispose. Handlers may dispose,
 * subscribe or send again during a delivery.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"

namespace engine {
namespace {

TEST(Subject, DeliversToSubscribersInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> seen;
    auto a = subject.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Subject, DisposedOrDestroyedHandlesNoLongerReceive) {
    Subject<int> subject;
    int a = 0, b = 0;
    auto subA = subject.Subscribe([&](int) { ++a; });
    {
        // Ends with the inner scope, so `b` sees only the one value sent inside it.
        auto subB = subject.Subscribe([&](int) { ++b; });
        subject.OnNext(0);
    }
    subA.Dispose();
    EXPECT_FALSE(subA.active());
    subject.OnNext(0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, MovedHandleKeepsTheSubscription) {
    Subject<void> subject;
    int calls = 0;
    Subscription kept;
    {
        auto sub = subject.Subscribe([&] { ++calls; });
        kept = std::move(sub);
    }
    subject.OnNext();
    EXPECT_EQ(calls, 1);
    kept = Subscription();  // assigning over a handle ends its old subscription
    subject.OnNext();
    EXPECT_EQ(calls, 1);
}

TEST(Subject, DisposingDuringDeliverySkipsTheDisposedFromThenOn) {
    Subject<int> subject;
    std::vector<std::string> seen;
    // Declared before the first subscription because that handler captures it by reference. It is
    // filled in before any value is sent.
    Subscription second;
    Subscription first = subject.Subscribe([&](int) {
        seen.push_back("first");
        first.Dispose();   // itself, while running
        second.Dispose();  // a later one, before its turn
    });
    second = subject.Subscribe([&](int) { seen.push_back("second"); });
    auto third = subject.Subscribe([&](int) { seen.push_back("third"); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(Subject, SubscriberAddedDuringDeliveryWaitsForTheNextValue) {
    Subject<int> subject;
    std::vector<int> late;
    std::optional<Subscription> added;
    auto sub = subject.Subscribe([&](int) {
        // The check keeps the second value from adding another subscriber. The handle is stored
        // outside the handler so that the new subscription outlives this call.
        if (!added)
            added = subject.Subscribe([&](int v) { late.push_back(v); });
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST(Subject, NestedDeliveryCompletesBeforeTheOuterGoesOn) {
    Subject<int> subject;
    std::vector<std::string> seen;
    auto a = subject.Subscribe([&](int v) {
        seen.push_back("a" + std::to_string(v));
        // Only the value 1 sends again, which stops the recursion. The nested call takes 2 to both
        // handlers before the outer one takes 1 to the second, hence a1, a2, b2, b1.
        if (v == 1)
            subject.OnNext(2);
    });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Subject, EmptyHandlerSubscribesNothing) {
    Subject<int> subject;
    auto sub = subject.Subscribe(nullptr);
    EXPECT_FALSE(sub.active());
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(1);
}

TEST(Subject, DisposedSubscriptionReleasesItsCaptures) {
    Subject<int> subject;
    auto token = std::make_shared<int>(0);
    auto sub = subject.Subscribe([token](int) {});
    // One owner is the local token, the other the copy captured by the stored handler.
    EXPECT_EQ(token.use_count(), 2);
    auto kept = std::move(sub).Detach();  // the weak handle does not keep the handler
    kept.Dispose();
    // The count is read after another delivery, so the test does not require the handler to be
    // freed within Dispose itself.
    subject.OnNext(0);
    EXPECT_EQ(token.use_count(), 1);
}

TEST(Subject, DetachedSubscriptionLivesOnUntilDisposedThroughItsWeakHandle) {
    Subject<int> subject;
    int calls = 0;
    // Subscribe returns a temporary, which would end the subscription at the end of this statement
    // if it were not detached.
    WeakSubscription weak = subject.Subscribe([&](int) { ++calls; }).Detach();
    subject.OnNext(0);
    EXPECT_TRUE(weak.active());
    weak.Dispose();
    subject.OnNext(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(weak.active());
}

TEST(Subject, HandleOutlivingTheSubjectIsHarmless) {
    Subscription sub;
    {
        Subject<int> subject;
        sub = subject.Subscribe([](int) {});
    }
    // A handle answers for its own disposal and not for the subject, so it stays active after the
    // subject is gone.
    EXPECT_TRUE(sub.active());
    sub.Dispose();
    EXPECT_FALSE(sub.active());
}

}  // namespace
}  // namespace engine
