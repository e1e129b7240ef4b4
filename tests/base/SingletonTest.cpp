#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/Singleton.h"

namespace {

class CountedManager : public Singleton<CountedManager> {
public:
    static inline std::atomic<int> constructed{0};
    int value = 0;

protected:
    friend class Singleton<CountedManager>;
    CountedManager() { ++constructed; }
};

TEST(SingletonTest, FirstUseCreatesOnceAndKeepsTheInstance) {
    CountedManager& first = CountedManager::Ins();
    first.value = 7;
    EXPECT_EQ(&first, &CountedManager::Ins());
    EXPECT_EQ(CountedManager::Ins().value, 7);
    EXPECT_EQ(CountedManager::constructed.load(), 1);
}

class RacedManager : public Singleton<RacedManager> {
public:
    static inline std::atomic<int> constructed{0};

protected:
    friend class Singleton<RacedManager>;
    RacedManager() {
        ++constructed;
        std::this_thread::yield();
    }
};

TEST(SingletonTest, ThreadsAskingFirstTogetherShareOneInstance) {
    std::vector<RacedManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = &RacedManager::Ins();
        });
    }
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(RacedManager::constructed.load(), 1);
    for (RacedManager* p : seen)
        EXPECT_EQ(p, seen[0]);
}

}  // namespace
