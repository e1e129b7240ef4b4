/*
 * Ends subscriptions by flagging the node shared with the source, then letting go of it; the
 * source notices the flag through Live and drops its own reference later.
 */
#include "engine/reactive/Subscription.h"

namespace engine {

void WeakSubscription::Dispose() {
    if (auto node = node_.lock())
        node->disposed = true;
    node_.reset();
}

bool WeakSubscription::active() const {
    auto node = node_.lock();
    return node && node->Live();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        node_ = std::move(other.node_);
    }
    return *this;
}

void Subscription::Dispose() {
    if (node_)
        node_->disposed = true;
    node_.reset();
}

bool Subscription::active() const {
    return node_ && node_->Live();
}

WeakSubscription Subscription::AddTo(GameObject& owner) && {
    // The owner has to be set before Detach, which empties node_.
    if (node_)
        node_->owner = Lifetime::Of(owner);
    return std::move(*this).Detach();
}

WeakSubscription Subscription::AddTo(Component& owner) && {
    if (node_)
        node_->owner = Lifetime::Of(owner);
    return std::move(*this).Detach();
}

WeakSubscription Subscription::Detach() && {
    WeakSubscription weak(node_);
    // Letting go without setting disposed leaves the subscription running, and the destructor then
    // finds nothing to dispose.
    node_.reset();
    return weak;
}

}  // namespace engine
