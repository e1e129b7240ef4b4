#pragma once
#include <atomic>
#include <mutex>

// Base of the plain (non-scene) managers. The instance is created on first use, under a lock with a
// second test so that a worker thread asking first is safe, and lives until the process ends.
// A deriving class declares `friend class Singleton<T>;` and keeps its constructor protected.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Asked many times a frame: only the test stays inline, the first use is a call of its own.
    static T& Ins() {
        T* instance = _instance.load(std::memory_order_acquire);
        return instance != nullptr ? *instance : Create();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    [[gnu::noinline]] static T& Create() {
        std::lock_guard<std::mutex> guard(_lock);
        T* instance = _instance.load(std::memory_order_relaxed);
        if (instance == nullptr) {
            instance = new T();
            _instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _lock;
};
