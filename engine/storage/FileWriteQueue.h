#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace engine {

// Writes whole files on one worker thread, strictly in the order the writes were asked for, each
// one atomically (see WriteFileAtomically). The bytes are handed over, so the caller's data may
// change right after Write returns. A write that has not started when a newer write of the same
// file is asked for is dropped (only the newest content matters), so however fast writes are
// asked for, the queue holds at most one waiting write per file. In Synchronous mode (platforms
// without threads) Write does the work before it returns.
class FileWriteQueue {
public:
    enum class Mode { Worker, Synchronous };
    // The web build has no threads to spare, so it writes at once.
#ifdef __EMSCRIPTEN__
    static constexpr Mode kPlatformMode = Mode::Synchronous;
#else
    static constexpr Mode kPlatformMode = Mode::Worker;
#endif
    // Called when a write has finished, on the thread that did it; error is empty on success.
    // It must not call back into the queue. A dropped write never calls it.
    using Done = std::function<void(const std::filesystem::path& path, const std::string& error)>;

    explicit FileWriteQueue(Mode mode = kPlatformMode);
    ~FileWriteQueue();  // finishes every pending write first
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;

    void Write(std::filesystem::path path, std::vector<uint8_t> bytes, AtomicWriteOptions options,
               Done done = {});

    // Returns when every write asked for before the call has finished.
    void Flush();

private:
    struct Job {
        std::filesystem::path path;
        std::vector<uint8_t> bytes;
        AtomicWriteOptions options;
        Done done;
    };

    static void Run(Job& job);
    // Drops a waiting write of the same file; the newer one keeps its request to set the file aside.
    void DropSuperseded(Job& job);
    // Hands the job to the worker (started on first use); false when no thread can be started.
    bool Enqueue(Job& job);
    void WorkerLoop();

    Mode mode_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
