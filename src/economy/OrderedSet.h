#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "economy/CollectionHistory.h"

// A set that keeps its elements in the order they were added; removing one keeps the order of
// the rest. An index makes lookups and additions constant-time (loading stays linear); a
// removal is linear.
template <class K>
class OrderedSet {
public:
    using const_iterator = typename std::vector<K>::const_iterator;

    size_t Count() const { return elements_.size(); }
    bool Empty() const { return elements_.empty(); }
    bool Contains(const K& key) const { return index_.contains(key); }

    // Adds the element at the end; false (and no change) when it is present.
    bool Add(const K& key) {
        if (!index_.emplace(key, elements_.size()).second)
            return false;
        history_.OnAdd(elements_.size());
        elements_.push_back(key);
        return true;
    }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        const size_t position = it->second;
        index_.erase(it);
        elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < elements_.size(); ++i)
            index_[elements_[i]] = i;
        history_.OnRemove();
        return true;
    }

    void Clear() {
        history_.OnClear(elements_.size());
        elements_.clear();
        index_.clear();
    }

    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }

    const CollectionHistory& History() const { return history_; }
    CollectionHistory& History() { return history_; }

    bool operator==(const OrderedSet& other) const { return elements_ == other.elements_; }

private:
    std::vector<K> elements_;
    std::unordered_map<K, size_t> index_;  // element -> position in elements_
    CollectionHistory history_;
};
