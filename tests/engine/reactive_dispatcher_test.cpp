/*
 * Exercises a queue through which threads hand closures to the thread that calls Drain. The tests
 * post jobs that record into locals captured by reference, drain, and compare the record. Post
 * only stores a job, and a drain takes on the jobs that were waiting when it began, so a job
 * posted by a running job stays queued for the next drain.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reactive/MainThreadDispatcher.h"

namespace engine {
namespace {

TEST(MainThreadDispatcher, RunsPostedWorkOnlyWhenDrainedInPostingOrder) {
    MainThreadDispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Post([&] { ran.push_back(1); });
    dispatcher.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    dispatcher.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    dispatcher.Drain();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(MainThreadDispatcher, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    dispatcher.Post([&] {
        ++runs;
        dispatcher.Post([&] { ++runs; });
    });
    dispatcher.Drain();
    EXPECT_EQ(runs, 1);
    dispatcher.Drain();
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadDispatcher, FailingJobIsLoggedAndTheRestStillRun) {
    MainThreadDispatcher dispatcher;
    LogCapture capture;
    bool after = false;
    // The failing job is queued ahead of the good one, so the flag below can only turn true if
    // Drain catches the exception and goes on.
    dispatcher.Post([] { throw std::runtime_error("lost connection"); });
    dispatcher.Post([&] { after = true; });
    dispatcher.Drain();
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.Contains("lost connection"));
}

TEST(MainThreadDispatcher, WorkerThreadsHandOverToTheDrainingThread) {
    MainThreadDispatcher dispatcher;
    const auto mainId = std::this_thread::get_id();
    constexpr int kThreads = 4, kJobs = 500;
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kJobs; ++i)
                dispatcher.Post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                    seen[t].push_back(i);
                });
        });
    size_t drained = 0;
    // The jobs write `seen` from inside Drain, on this thread, so it can be read between drains
    // without a lock. The loop ends at 4 * 500 = 2000 recorded jobs, which also means that every
    // worker has made its last Post.
    while (drained < size_t(kThreads * kJobs)) {
        dispatcher.Drain();
        drained = 0;
        for (auto& s : seen)
            drained += s.size();
    }
    for (auto& w : workers)
        w.join();
    EXPECT_TRUE(allOnMain);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kJobs));
        for (int i = 0; i < kJobs; ++i)
            EXPECT_EQ(s[i], i);  // each worker's jobs keep their order
    }
}

}  // namespace
}  // namespace engine
