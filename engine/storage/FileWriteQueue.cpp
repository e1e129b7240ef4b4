/*
 * Passes file writes from the calling threads to one worker through jobs_, which mutex_ guards
 * together with the two flags. wake_ tells the worker of a new job or of the stop, and idle_ tells
 * Flush that nothing is waiting or running. The writing itself happens with the mutex released, so
 * a slow disk does not block callers.
 */
#include "engine/storage/FileWriteQueue.h"

#include <system_error>

namespace engine {

FileWriteQueue::FileWriteQueue(Mode mode) : mode_(mode) {}

FileWriteQueue::~FileWriteQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void FileWriteQueue::Run(Job& job) {
    std::string error;
    WriteFileAtomically(job.path, job.bytes, job.options, error);
    if (job.done)
        job.done(job.path, error);
}

void FileWriteQueue::Write(std::filesystem::path path, std::vector<uint8_t> bytes, AtomicWriteOptions options,
                           Done done) {
    Job job{std::move(path), std::move(bytes), options, std::move(done)};
    // Enqueue moves from job only when it succeeds, so after a failure job is still whole for Run.
    if (mode_ == Mode::Worker && Enqueue(job))
        return;
    Run(job);
}

// The caller must hold mutex_. The newer job joins at the back: with A and B waiting, another A
// leaves B, A. A write already running has left jobs_ and is not affected.
void FileWriteQueue::DropSuperseded(Job& job) {
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        if (it->path == job.path) {
            job.options.setAsideExisting = job.options.setAsideExisting || it->options.setAsideExisting;
            jobs_.erase(it);
            return;  // there is never more than one
        }
    }
}

bool FileWriteQueue::Enqueue(Job& job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!worker_.joinable()) {
            try {
                worker_ = std::thread(&FileWriteQueue::WorkerLoop, this);
            } catch (const std::system_error&) {
                return false;  // no thread: the caller writes at once (nothing is queued, so the order holds)
            }
        }
        DropSuperseded(job);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void FileWriteQueue::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void FileWriteQueue::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;  // stopping, and everything is written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock that removed the job, so Flush can't take an empty queue for
        // finished work.
        busy_ = true;
        lock.unlock();
        Run(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

}  // namespace engine
