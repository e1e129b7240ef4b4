#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/reactive/Subject.h"

namespace engine {

// Publish/subscribe keyed by the C++ type of the message: each type has its own subscriber list,
// so a message reaches only subscriptions made for exactly its type. Delivery is synchronous, in
// subscription order, on the publishing thread; main thread only.
//
// Default() is the one process-wide broker (it outlives every Engine, like the game's bus, which
// is never reset); separate instances are for code that wants its own.
class MessageBroker {
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    static MessageBroker& Default();

    // Publishing a type that nobody ever subscribed to does nothing.
    template <class T>
    void Publish(const T& message) {
        if (auto it = subjects_.find(typeid(T)); it != subjects_.end())
            static_cast<Typed<T>&>(*it->second).subject.OnNext(message);
    }

    template <class T>
    Subject<T>& Receive() {
        auto& slot = subjects_[typeid(T)];
        if (!slot)
            slot = std::make_unique<Typed<T>>();
        return static_cast<Typed<T>&>(*slot).subject;
    }

    template <class T, class Handler>
    Subscription Subscribe(Handler&& handler) {
        return Receive<T>().Subscribe(std::forward<Handler>(handler));
    }

private:
    struct Untyped {
        virtual ~Untyped() = default;
    };
    template <class T>
    struct Typed final : Untyped {
        Subject<T> subject;
    };

    std::unordered_map<std::type_index, std::unique_ptr<Untyped>> subjects_;
};

}  // namespace engine
