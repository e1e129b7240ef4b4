/*
 * Pins down the delivery rules of the message bus: which subscribers a message reaches, in what
 * order, and when a subscription ends. Handlers append to one list of strings, and comparing that
 * whole list checks order, missing calls and surplus calls together. Publishing runs the handlers
 * before it returns, so the list can be read straight afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/MsgMgr.h"

namespace {

// The bus is process-wide and never reset; every subscription here is disposed with its handle at
// the end of its test.
class MsgMgrTest : public ::testing::Test {
protected:
    MsgMgr& bus = MsgMgr::Ins();
    // Handlers write here through the fixture. Their handles are locals of the test body and so
    // are disposed before this list is destroyed.
    std::vector<std::string> heard;
};

TEST_F(MsgMgrTest, PublishingBeforeAnySubscriberDoesNothing) {
    bus.Publish(GameMsg::Park_ShowRobberGuide);
    // The payload's callback fails the test if anything invokes it.
    bus.Publish(GameMsg::Main_FlyCustomerItem, FlyCustomerItemData{1, {}, [] { FAIL(); }});
    // A subscriber that comes afterwards hears nothing of the earlier messages, only later ones.
    auto plain = bus.Subscribe(GameMsg::Park_ShowRobberGuide, [&] { heard.push_back("robber guide"); });
    auto withPayload = bus.Subscribe<FlyCustomerItemData>(
        GameMsg::Main_FlyCustomerItem, [&](const FlyCustomerItemData&) { heard.push_back("fly item"); });
    EXPECT_TRUE(heard.empty());
    // Sent without a payload, so only the plain subscriber hears it; the other one listens to a
    // different id.
    bus.Publish(GameMsg::Park_ShowRobberGuide);
    EXPECT_EQ(heard, (std::vector<std::string>{"robber guide"}));
}

TEST_F(MsgMgrTest, PayloadAndPlainMessagesOfTheSameIdNeverMeet) {
    auto withPayload = bus.Subscribe<int32_t>(GameMsg::Park_Lvluped_CarCount, [&](int32_t parkId) {
        heard.push_back("payload " + std::to_string(parkId));
    });
    auto plain = bus.Subscribe(GameMsg::Park_Lvluped_CarCount, [&] { heard.push_back("plain"); });

    // Each publish reaches at most one of the two handlers: the first only the plain one, the
    // second only the one taking an int32_t. The remaining two differ in id and reach neither.
    bus.Publish(GameMsg::Park_Lvluped_CarCount);
    bus.Publish(GameMsg::Park_Lvluped_CarCount, 3);
    bus.Publish(GameMsg::Park_Lvluped_Customer, 4);  // same payload type, other id
    bus.Publish(GameMsg::Update_Main);

    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "payload 3"}));
}

TEST_F(MsgMgrTest, HandlersRunInSubscriptionOrderAndStopWhenDisposed) {
    auto first = bus.Subscribe(GameMsg::Update_Main, [&] { heard.push_back("first"); });
    auto second = bus.Subscribe(GameMsg::Update_Main, [&] { heard.push_back("second"); });
    auto third = bus.Subscribe(GameMsg::Update_Main, [&] { heard.push_back("third"); });
    bus.Publish(GameMsg::Update_Main);
    second.Dispose();
    bus.Publish(GameMsg::Update_Main);
    {
        // The handle goes out of scope before the next publish, which ends the subscription, so
        // "scoped" never appears in the list.
        auto scoped = bus.Subscribe(GameMsg::Update_Main, [&] { heard.push_back("scoped"); });
    }
    bus.Publish(GameMsg::Update_Main);

    // Three entries come from the first publish, then two from each of the later ones. Disposing
    // the middle subscription leaves the order of the others unchanged.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first", "second", "third", "first", "third", "first", "third"}));
}

TEST_F(MsgMgrTest, NestedPublishIsDeliveredBeforeTheOuterOneGoesOn) {
    auto outer1 = bus.Subscribe<int32_t>(GameMsg::Park_Lvluped_Road, [&](int32_t) {
        heard.push_back("road 1");
        // This publish runs to its end inside the first road handler. The redraw is therefore
        // heard before "road 2", although the outer message was published first.
        bus.Publish(GameMsg::Update_Main);
    });
    auto redraw = bus.Subscribe(GameMsg::Update_Main, [&] { heard.push_back("redraw"); });
    auto outer2 =
        bus.Subscribe<int32_t>(GameMsg::Park_Lvluped_Road, [&](int32_t) { heard.push_back("road 2"); });

    bus.Publish(GameMsg::Park_Lvluped_Road, 1);

    EXPECT_EQ(heard, (std::vector<std::string>{"road 1", "redraw", "road 2"}));
}

TEST_F(MsgMgrTest, EmptyHandlerIsSkipped) {
    auto none = bus.Subscribe(GameMsg::Update_Station, nullptr);
    auto noneWithPayload = bus.Subscribe<int32_t>(GameMsg::Garage_ShowUnlockCarAnim, nullptr);
    // Subscribing with no handler gives back an inactive handle, and publishing the same ids
    // afterwards must still go through without trouble.
    EXPECT_FALSE(none.active());
    EXPECT_FALSE(noneWithPayload.active());
    bus.Publish(GameMsg::Update_Station);
    bus.Publish(GameMsg::Garage_ShowUnlockCarAnim, 5);
}

TEST_F(MsgMgrTest, TuplePayloadCarriesItsContinuation) {
    auto flyItem =
        bus.Subscribe<FlyDecorateItemData>(GameMsg::Main_FlyDecorateItem, [&](const FlyDecorateItemData& d) {
            EXPECT_EQ(std::get<0>(d), eDecorateType::Statue);
            // The third tuple element is the publisher's callback. The bus only carries it, and it
            // is the handler that decides to call it, which adds "done".
            std::get<2>(d)();
        });
    auto pair =
        bus.Subscribe<ParkDecorateData>(GameMsg::Park_PlayGetDecorateAnim, [&](const ParkDecorateData& d) {
            heard.push_back("park " + std::to_string(d.first) + " decoration " +
                            std::to_string(static_cast<int>(d.second)));
        });

    bus.Publish(GameMsg::Main_FlyDecorateItem,
                FlyDecorateItemData{eDecorateType::Statue, {}, [&] { heard.push_back("done"); }});
    bus.Publish(GameMsg::Park_PlayGetDecorateAnim, ParkDecorateData{2, eDecorateType::Cup});

    // The first 2 is the park's ID and the second the numeric value of eDecorateType::Cup, so
    // renumbering that enum breaks this expectation.
    EXPECT_EQ(heard, (std::vector<std::string>{"done", "park 2 decoration 2"}));
}

}  // namespace
