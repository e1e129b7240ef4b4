/*
 * Subscribes to both fly-item messages on construction and hands the continuation in each
 * message's third element to one shared delay helper.
 */
#include "sim/FlyItemStandIn.h"

#include <functional>
#include <tuple>

#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"

namespace {

void CallAfter(float delay, const std::function<void()>& continuation) {
    if (!continuation)
        return;
    if (delay <= 0.0f)
        continuation();
    else
        ToolsMgr::Timer(delay, continuation);
}

}  // namespace

FlyItemStandIn::FlyItemStandIn(float delay) : delay_(delay) {
    MsgMgr& bus = MsgMgr::Ins();
    // The handlers read delay_ through this, so the object must outlive its subscriptions and stay
    // in place.
    customerItems_ = bus.Subscribe<FlyCustomerItemData>(
        GameMsg::Main_FlyCustomerItem,
        [this](const FlyCustomerItemData& item) { CallAfter(delay_, std::get<2>(item)); });
    decorateItems_ = bus.Subscribe<FlyDecorateItemData>(
        GameMsg::Main_FlyDecorateItem,
        [this](const FlyDecorateItemData& item) { CallAfter(delay_, std::get<2>(item)); });
}
