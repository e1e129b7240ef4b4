#pragma once
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "economy/CollectionHistory.h"

// A map that keeps its entries in the order they were added; removing an entry keeps the order of
// the rest, and setting an existing key keeps its place. Lookups scan the entries, which suits
// the player record's small maps.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    V* Find(const K& key) {
        auto it = Position(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }

    // The value of a key that must be present (throws std::out_of_range otherwise).
    V& At(const K& key) {
        V* found = Find(key);
        if (!found)
            throw std::out_of_range("OrderedMap: key not present");
        return *found;
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // Adds the entry at the end; false (and no change) when the key is present.
    bool Add(const K& key, V value) {
        if (ContainsKey(key))
            return false;
        history_.OnAdd(entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    // Sets the value of a present key in place, or adds the entry at the end.
    V& Set(const K& key, V value) {
        if (V* found = Find(key))
            return *found = std::move(value);
        Add(key, std::move(value));
        return entries_.back().second;
    }

    // The value of the key, added with a default value when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key))
            return *found;
        Add(key, V{});
        return entries_.back().second;
    }

    bool Remove(const K& key) {
        auto it = Position(key);
        if (it == entries_.end())
            return false;
        entries_.erase(it);
        history_.OnRemove();
        return true;
    }

    void Clear() {
        history_.OnClear(entries_.size());
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    const CollectionHistory& History() const { return history_; }
    CollectionHistory& History() { return history_; }

    // Same entries in the same order (the history is not compared).
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    iterator Position(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }

    std::vector<value_type> entries_;
    CollectionHistory history_;
};
