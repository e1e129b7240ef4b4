#pragma once
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "base/Singleton.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/reactive/Subscription.h"
#include "services/GameMsg.h"

// The payload types that travel on the bus; each id always carries the same one.
template <class T>
concept BusPayload = std::same_as<T, int32_t> || std::same_as<T, ParkDecorateData> ||
    std::same_as<T, FlyCustomerItemData> || std::same_as<T, FlyDecorateItemData>;

// The game's publish/subscribe bus over the process-wide message broker. Delivery is synchronous, in
// subscription order; a message published with a payload of type T reaches only subscriptions made
// for the same T, and a plain message only plain subscriptions. The returned handle owns the
// subscription: keep it (or hand it to an object with AddTo) for as long as the handler should run.
class MsgMgr : public Singleton<MsgMgr> {
public:
    void Publish(GameMsg gameEvent) { Broker().Publish(Msg<>{gameEvent}); }

    template <BusPayload T>
    void Publish(GameMsg gameEvent, T data) {
        Broker().Publish(Msg<T>{gameEvent, std::move(data)});
    }

    // An empty handler subscribes nothing.
    engine::Subscription Subscribe(GameMsg gameEvent, std::function<void()> OnRecieve) {
        if (!OnRecieve)
            return {};
        return Broker().Subscribe<Msg<>>([gameEvent, OnRecieve = std::move(OnRecieve)](const Msg<>& msg) {
            if (msg.gameEvent == gameEvent)
                OnRecieve();
        });
    }

    template <BusPayload T>
    engine::Subscription Subscribe(GameMsg gameEvent,
                                   std::type_identity_t<std::function<void(const T&)>> OnRecieve) {
        if (!OnRecieve)
            return {};
        return Broker().Subscribe<Msg<T>>([gameEvent, OnRecieve = std::move(OnRecieve)](const Msg<T>& msg) {
            if (msg.gameEvent == gameEvent)
                OnRecieve(msg.data);
        });
    }

private:
    friend class Singleton<MsgMgr>;
    MsgMgr() = default;

    static engine::MessageBroker& Broker() { return engine::MessageBroker::Default(); }
};
