#pragma once
#include <memory>

#include "engine/reactive/Lifetime.h"

namespace engine {

namespace detail {
// The shared state of one subscription: the source (subject, scheduler) keeps the node with its
// callback; handles only flag it. Sources drop flagged nodes when they are not delivering, so a
// callback may dispose itself, or another, while it runs.
struct SubscriptionNode {
    bool disposed = false;
    Lifetime owner;
    bool Live() const { return !disposed && !owner.Over(); }
};
}  // namespace detail

// A non-owning handle: cancels the subscription when asked, never on its own.
class WeakSubscription {
public:
    WeakSubscription() = default;
    explicit WeakSubscription(std::weak_ptr<detail::SubscriptionNode> node) : node_(std::move(node)) {}
    void Dispose();
    bool active() const;

private:
    std::weak_ptr<detail::SubscriptionNode> node_;
};

// The owning handle of a subscription: destroying it (or Dispose) ends the subscription.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionNode> node) : node_(std::move(node)) {}
    ~Subscription() { Dispose(); }
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Dispose();
    // Not disposed, its owner (if bound) still exists, and (for timers and routines) not finished.
    bool active() const;

    // Hands the subscription to `owner`: it ends when the owner is destroyed (and is never called
    // after that), and no longer when this handle goes away. The weak handle can still end it early.
    WeakSubscription AddTo(GameObject& owner) &&;
    WeakSubscription AddTo(Component& owner) &&;
    // Lets the subscription run on unowned, until it finishes or is disposed through the weak handle.
    WeakSubscription Detach() &&;

private:
    std::shared_ptr<detail::SubscriptionNode> node_;
};

}  // namespace engine
