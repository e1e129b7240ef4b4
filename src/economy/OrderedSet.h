#pragma once
#include <algorithm>
#include <vector>

#include "economy/CollectionHistory.h"

// A set that keeps its elements in the order they were added; removing one keeps the order of
// the rest.
template <class K>
class OrderedSet {
public:
    using const_iterator = typename std::vector<K>::const_iterator;

    size_t Count() const { return elements_.size(); }
    bool Empty() const { return elements_.empty(); }
    bool Contains(const K& key) const {
        return std::find(elements_.begin(), elements_.end(), key) != elements_.end();
    }

    // Adds the element at the end; false (and no change) when it is present.
    bool Add(const K& key) {
        if (Contains(key))
            return false;
        history_.OnAdd(elements_.size());
        elements_.push_back(key);
        return true;
    }

    bool Remove(const K& key) {
        auto it = std::find(elements_.begin(), elements_.end(), key);
        if (it == elements_.end())
            return false;
        elements_.erase(it);
        history_.OnRemove();
        return true;
    }

    void Clear() {
        history_.OnClear(elements_.size());
        elements_.clear();
    }

    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }

    const CollectionHistory& History() const { return history_; }
    CollectionHistory& History() { return history_; }

    bool operator==(const OrderedSet& other) const { return elements_ == other.elements_; }

private:
    std::vector<K> elements_;
    CollectionHistory history_;
};
