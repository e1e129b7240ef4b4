#pragma once
#include <atomic>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "economy/CollectionHistory.h"

// A map that keeps its entries in the order they were added; removing an entry keeps the order of
// the rest, and setting an existing key keeps its place. An index by key makes lookups and
// additions constant-time, so that loading a large map stays linear; a removal is linear. The
// position of the last key found is kept: the same key asked for again (a park's record, every frame)
// is found without hashing.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other)
        : entries_(other.entries_), index_(other.index_), history_(other.history_) {}
    OrderedMap(OrderedMap&& other) noexcept
        : entries_(std::move(other.entries_)),
          index_(std::move(other.index_)),
          history_(std::move(other.history_)) {}
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            index_ = other.index_;
            history_ = other.history_;
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        history_ = std::move(other.history_);
        return *this;
    }

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    V* Find(const K& key) {
        const size_t last = lastFound_.load(std::memory_order_relaxed);
        if (last < entries_.size() && entries_[last].first == key)
            return &entries_[last].second;
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        lastFound_.store(it->second, std::memory_order_relaxed);
        return &entries_[it->second].second;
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
        if (!index_.emplace(key, entries_.size()).second)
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
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        const size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < entries_.size(); ++i)
            index_[entries_[i].first] = i;
        history_.OnRemove();
        return true;
    }

    // Takes out, in order, the entries whose key `take` accepts; the rest keep their order. One
    // pass, so taking many entries of a large map stays linear; the history counts each removal as
    // Remove would.
    template <class Pred>
    std::vector<value_type> TakeIf(Pred take) {
        std::vector<value_type> taken;
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (take(entries_[i].first)) {
                index_.erase(entries_[i].first);
                taken.push_back(std::move(entries_[i]));
                history_.OnRemove();
            } else {
                if (kept != i) {
                    entries_[kept] = std::move(entries_[i]);
                    index_[entries_[kept].first] = kept;
                }
                ++kept;
            }
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        return taken;
    }

    void Clear() {
        history_.OnClear(entries_.size());
        entries_.clear();
        index_.clear();
    }

    // Entries in order; a key must not be changed through them.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    const CollectionHistory& History() const { return history_; }
    CollectionHistory& History() { return history_; }

    // Same entries in the same order (the history is not compared).
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, size_t> index_;  // key -> position in entries_
    CollectionHistory history_;
    // A hint only, checked against the key at that position; atomic because const lookups may run
    // on several threads.
    mutable std::atomic<size_t> lastFound_{SIZE_MAX};
};
