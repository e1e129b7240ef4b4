/*
 * Checks how MessageBroker delivers messages: by C++ type, during the Publish call, in
 * subscription order. Subscribe returns a handle that ends the subscription when it goes out of
 * scope, so the tests hold it in a local or tie it to a GameObject with AddTo. Handlers may
 * publish in turn, and the nested message is delivered before the outer one goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/MessageBroker.h"

namespace engine {
namespace {

// The shapes the game's bus sends: a bare message with an id, and the same id with a payload.
struct Plain {
    int id;
};
template <class T>
struct WithData {
    int id;
    T data;
};

TEST(MessageBroker, MessageTypesNeverMeet) {
    MessageBroker broker;
    std::vector<std::string> seen;
    auto plain =
        broker.Subscribe<Plain>([&](const Plain& m) { seen.push_back("plain " + std::to_string(m.id)); });
    auto withInt = broker.Subscribe<WithData<int>>(
        [&](const WithData<int>& m) { seen.push_back("int " + std::to_string(m.data)); });
    auto withFloat =
        broker.Subscribe<WithData<float>>([&](const WithData<float>&) { seen.push_back("float"); });

    // Both messages carry id 12, but the id plays no part in delivery; the type alone picks the
    // handler.
    broker.Publish(Plain{12});
    broker.Publish(WithData<int>{12, 3});
    EXPECT_EQ(seen, (std::vector<std::string>{"plain 12", "int 3"}));
}

TEST(MessageBroker, PublishingATypeNobodySubscribedDoesNothing) {
    MessageBroker broker;
    broker.Publish(Plain{0});
    int calls = 0;
    {
        // The handle is dropped at the closing brace, so the next publish finds no handler and
        // calls stays 0.
        auto sub = broker.Subscribe<Plain>([&](const Plain&) { ++calls; });
    }
    broker.Publish(Plain{0});
    EXPECT_EQ(calls, 0);
}

TEST(MessageBroker, SubscribersOfOneTypeRunInSubscriptionOrder) {
    MessageBroker broker;
    std::vector<int> order;
    auto a = broker.Subscribe<Plain>([&](const Plain&) { order.push_back(1); });
    // Subscribing through Receive joins the same order as subscribing on the broker directly.
    auto b = broker.Receive<Plain>().Subscribe([&](const Plain&) { order.push_back(2); });
    broker.Publish(Plain{0});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MessageBroker, NestedPublishIsDeliveredCompletelyBeforeTheOuterContinues) {
    MessageBroker broker;
    std::vector<std::string> seen;
    auto first = broker.Subscribe<Plain>([&](const Plain& m) {
        seen.push_back("first " + std::to_string(m.id));
        // Without this check, the Plain{2} sent by inner would make first publish again, and the
        // cycle would not end.
        if (m.id == 0)
            broker.Publish(WithData<int>{1, 7});
    });
    // A subscriber of a new type, added while the outer delivery runs.
    auto inner = broker.Subscribe<WithData<int>>([&](const WithData<int>& m) {
        seen.push_back("inner " + std::to_string(m.data));
        broker.Publish(Plain{2});
    });
    auto second =
        broker.Subscribe<Plain>([&](const Plain& m) { seen.push_back("second " + std::to_string(m.id)); });
    // The 0 reaches first, which publishes 7 to inner; inner sends Plain{2} through first and
    // second, and only then does second receive the outer 0.
    broker.Publish(Plain{0});
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0", "inner 7", "first 2", "second 2", "second 0"}));
}

TEST(MessageBroker, SubscriptionBoundToAnObjectEndsTheMomentItIsDestroyed) {
    Engine engine;
    MessageBroker broker;
    auto& park = GameObject::Create("park");
    auto& screen = GameObject::Create("screen");
    std::vector<std::string> seen;
    // No handle is kept in a local here; AddTo leaves the subscription in place until park is
    // destroyed.
    broker.Subscribe<Plain>([&](const Plain&) { seen.push_back("park"); }).AddTo(park);
    broker.Subscribe<Plain>([&](const Plain&) { seen.push_back("screen"); }).AddTo(screen);
    broker.Publish(Plain{0});
    Destroy(park);
    broker.Publish(Plain{0});  // same frame: the park is already gone for its subscriptions
    engine.Frame(0.02f);
    broker.Publish(Plain{0});
    // The park hears one message of the three, while the screen hears all of them.
    EXPECT_EQ(seen, (std::vector<std::string>{"park", "screen", "screen", "screen"}));
}

TEST(MessageBroker, DefaultIsOneProcessWideBroker) {
    EXPECT_EQ(&MessageBroker::Default(), &MessageBroker::Default());
    int calls = 0;
    // The broker outlives this test, so the local handle matters: a handler left behind would
    // write to calls after it is gone.
    auto sub = MessageBroker::Default().Subscribe<Plain>([&](const Plain&) { ++calls; });
    MessageBroker::Default().Publish(Plain{0});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
