#pragma once
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

// Index-safe and random access to collections. "Nothing" is the element type's default value
// (nullptr for pointers, 0 for numbers). A queue is a std::deque used first-in first-out.
class MyEmumarableExtension {
public:
    // The element at nIndex in queue order; nothing when nIndex is negative or not below the count.
    template <class T>
    static T GetOrDefault(const std::deque<T>& collection, int nIndex) {
        if (nIndex < 0 || static_cast<size_t>(nIndex) >= collection.size())
            return T{};
        return collection[static_cast<size_t>(nIndex)];
    }

    // The element at nIndex, or the first element (nothing when empty) when nIndex is past the end.
    // A negative nIndex is the caller's error and throws std::out_of_range.
    template <class T>
    static T GetOrFirst(const std::vector<T>& listTarget, int nIndex) {
        if (nIndex >= 0 && static_cast<size_t>(nIndex) >= listTarget.size())
            return listTarget.empty() ? T{} : listTarget.front();
        return listTarget.at(Checked(nIndex));
    }

    // The element at nIndex, or the last element (nothing when empty) when nIndex is past the end.
    // A negative nIndex is the caller's error and throws std::out_of_range.
    template <class T>
    static T GetOrLast(const std::vector<T>& arrTarget, int nIndex) {
        if (nIndex >= 0 && static_cast<size_t>(nIndex) >= arrTarget.size())
            return arrTarget.empty() ? T{} : arrTarget.back();
        return arrTarget.at(Checked(nIndex));
    }

    // An element drawn uniformly with the engine's seeded generator; nothing when empty.
    template <class T>
    static T GetRandomChild(const std::vector<T>& listTarget) {
        if (listTarget.empty())
            return T{};
        const int32_t index =
            engine::Engine::Current().random().Range(0, static_cast<int32_t>(listTarget.size()));
        return listTarget[static_cast<size_t>(index)];
    }

    // The position of the first element equal to searchItem in queue order, or -1.
    template <class T>
    static int IndexOf(const std::deque<T>& collection, const T& searchItem) {
        for (size_t i = 0; i < collection.size(); ++i) {
            if (collection[i] == searchItem)
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    // A negative index as a position no collection has, so that at() refuses it.
    static size_t Checked(int nIndex) {
        return nIndex < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(nIndex);
    }
};
