#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace engine {

namespace detail {

// Subscribers in subscription order. Delivery is synchronous and re-entrant: a handler may publish
// again (that delivery completes before the outer one goes on), subscribe (the new subscriber sees
// the next value, not the current one) or dispose any subscription (it is skipped from then on).
template <class... Args>
class SubjectCore {
public:
    using Handler = std::function<void(const Args&...)>;

    SubjectCore() = default;
    SubjectCore(const SubjectCore&) = delete;
    SubjectCore& operator=(const SubjectCore&) = delete;

    // An empty handler subscribes nothing (the handle is inactive).
    Subscription Subscribe(Handler handler) {
        if (!handler)
            return {};
        if (depth_ == 0)
            Prune();
        auto node = std::make_shared<Node>();
        node->handler = std::move(handler);
        nodes_.push_back(node);
        return Subscription(std::move(node));
    }

    void OnNext(const Args&... args) {
        const size_t count = nodes_.size();
        Depth depth(*this);
        for (size_t i = 0; i < count; ++i) {
            // The vector may grow while a handler runs; the node itself never moves.
            Node& node = *nodes_[i];
            if (node.Live())
                node.handler(args...);
        }
    }

    bool HasObservers() const {
        return std::any_of(nodes_.begin(), nodes_.end(), [](const auto& n) { return n->Live(); });
    }

private:
    struct Node : SubscriptionNode {
        Handler handler;
    };
    struct Depth {
        explicit Depth(SubjectCore& s) : subject(s) { ++subject.depth_; }
        ~Depth() {
            if (--subject.depth_ == 0)
                subject.Prune();
        }
        SubjectCore& subject;
    };

    void Prune() {
        // Frees the captures even while a handle still holds the node, once the list is consistent.
        std::vector<Handler> released;
        std::erase_if(nodes_, [&released](const std::shared_ptr<Node>& node) {
            if (node->Live())
                return false;
            released.push_back(std::move(node->handler));
            node->handler = nullptr;
            return true;
        });
    }

    std::vector<std::shared_ptr<Node>> nodes_;
    int depth_ = 0;
};

}  // namespace detail

// A stream of values of type T pushed with OnNext to every subscriber.
template <class T>
class Subject : public detail::SubjectCore<T> {};

// A stream of signals without a value.
template <>
class Subject<void> : public detail::SubjectCore<> {};

}  // namespace engine
