/*
 * Downloads the cloud copy of the player record, settles it against the local one and uploads the
 * local record when that is chosen. Store calls run in order on a single worker thread, and each
 * result is posted back to the main thread, where the game's data and forms are touched.
 * LoadCloudData starts the run; its answer leads to CheckCloudData, which either decides alone or
 * asks the player. bUploadAllowed gates every upload and is set only once the local record has
 * won. remoteTag and bConflict belong to the worker, the other state to the main thread.
 */
#include "platform/cloud/CloudDataMgr.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reactive/MainThreadDispatcher.h"
#include "engine/reactive/Scheduler.h"
#include "engine/reactive/Subscription.h"
#include "platform/SDKMgr.h"
#include "platform/cloud/CloudStore.h"
#include "services/Localization.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace {

// One thread runs the store's calls in order; their results come back through the main-thread
// hand-over of the engine that asked.
class CloudWorker {
public:
    ~CloudWorker() { Stop(); }

    // The thread starts with the first job, so a run without a store never creates one. After Stop
    // has joined it, it is no longer joinable and the next Post starts a new one.
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable())
                thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }
    // Runs what was posted, then ends the thread.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
        // Cleared so that the worker can be used again; left set, a new thread would end as soon
        // as its queue was empty.
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Checks the queue and not stopping_, so jobs still waiting when Stop is called are
            // run before the thread ends.
            if (jobs_.empty())
                return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            // The store call may block for long; with the lock held, Post would stall the main
            // thread for that time.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

struct State {
    std::shared_ptr<ICloudStore> store;
    bool bUploadAllowed = false;  // the check chose the local record
    bool bRestart = false;
    engine::Subscription waitForMainScreen;
    // Needed besides bCheckComplete, which stays false while the dialog is open: without it, every
    // frame would open another dialog.
    bool bAsked = false;
    // Worker thread only: the tag of the cloud copy as last read or written, and whether another
    // machine changed it meanwhile (then nothing more is written this run).
    std::string remoteTag;
    bool bConflict = false;
};

State& state() {
    static State s;
    return s;
}

CloudWorker& worker() {
    static CloudWorker w;
    return w;
}

// Runs `work` on the worker and `done` with its result on the main thread.
template <class Result>
void RunOffMainThread(std::function<Result(ICloudStore&)> work, std::function<void(Result)> done) {
    // The job shares ownership of the store, but holds the dispatcher only as a plain pointer. The
    // engine must therefore outlive the job, which Finish ensures by waiting.
    std::shared_ptr<ICloudStore> store = state().store;
    engine::MainThreadDispatcher* dispatcher = &engine::Engine::Current().dispatcher();
    worker().Post([store, dispatcher, work = std::move(work), done = std::move(done)] {
        Result result = work(*store);
        dispatcher->Post([done, result = std::move(result)] { done(result); });
    });
}

void Event(SubEventId key) {
    SDKMgr::Event(EventId_New::system, key, std::string(ToString(key)));
}

// The cloud text as a record this build can start with, or none (why is logged).
std::unique_ptr<PlayerData> UsableRecord(const std::string& strJson) {
    // Tested before parsing, so an oversized text costs no parse. The limit is 1,048,576 bytes,
    // and a text of exactly that size still passes.
    if (strJson.size() > CloudDataMgr::kMaxCloudBytes) {
        engine::Log::Warning("cloud save: the cloud copy has " + std::to_string(strJson.size()) +
                             " bytes, more than a record; it is not used");
        return nullptr;
    }
    GameDataMgr& data = GameDataMgr::Ins();
    std::unique_ptr<PlayerData> record = data.GetPlayerDataFromJson(strJson);
    std::string why;
    if (record && !data.CanStartWith(*record, why)) {
        engine::Log::Warning("cloud save: the cloud copy cannot be played: " + why);
        return nullptr;
    }
    return record;
}

}  // namespace

void CloudDataMgr::SetStore(std::shared_ptr<ICloudStore> store) {
    state().store = std::move(store);
}

void CloudDataMgr::LoadCloudData() {
    if (!state().store)
        return;
    engine::Log::Info("cloud save: asking " + state().store->Describe());
    RunOffMainThread<CloudCopy>(
        [](ICloudStore& store) {
            CloudCopy copy = store.Load();
            // Kept on the worker, so an upload queued later finds the tag of the copy that was
            // read.
            state().remoteTag = copy.tag;
            return copy;
        },
        [](CloudCopy copy) {
            // Leaves bLoadSuc and bUploadAllowed false: without knowing what the cloud holds, this
            // run neither compares nor uploads.
            if (copy.status == CloudCopy::Status::Failed) {
                engine::Log::Warning("cloud save: no answer: " + copy.error);
                Event(SubEventId::system_login_fail_auto);
                return;
            }
            Event(SubEventId::system_login_suc_auto);
            Event(SubEventId::system_getclouddata_suc_auto);
            strCloudData = std::move(copy.text);
            bLoadSuc = true;
            if (copy.status == CloudCopy::Status::Missing) {
                // Nothing in the cloud yet: the local record goes there.
                bCheckComplete = true;
                state().bUploadAllowed = true;
                Upload(false);
                return;
            }
            CheckWhenTheMainScreenShows();
        });
}

// The dialog goes over the main screen: opened earlier, the main screen's opening would hide it.
void CloudDataMgr::CheckWhenTheMainScreenShows() {
    auto shown = [] { return FormMgr::Ins().IsFormActive("FormMain"); };
    if (shown()) {
        CheckCloudData();
        return;
    }
    // Asked once, from the first frame the main screen shows (the check itself runs once per run).
    state().waitForMainScreen = engine::Engine::Current().scheduler().EveryFrame([shown] {
        if (shown() && !bCheckComplete && !state().bAsked) {
            state().bAsked = true;
            CheckCloudData();
        }
    });
}

void CloudDataMgr::CheckCloudData() {
    if (bCheckComplete || !bLoadSuc)
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    // The text is moved out and the shared string emptied, as a moved-from string has no certain
    // content. The dialog's lambdas copy strJson because the player answers after this function
    // has returned.
    const std::string strJson = std::move(strCloudData);
    strCloudData.clear();
    std::unique_ptr<PlayerData> cloud = UsableRecord(strJson);
    // Uploads stay off, so the rejected copy is left as it is in the cloud for the rest of the
    // run.
    if (!cloud) {
        bCheckComplete = true;
        data.SaveGameData(true);
        return;
    }
    if (!data.IsNewerVersionData(cloud.get())) {
        bCheckComplete = true;
        state().bUploadAllowed = true;
        Upload(false);
        return;
    }
    ToolsMgr::ShowDialog(
        Localization::Get("str_sync_cloudnewer2"), Localization::Get("str_sync_uselocaldata"),
        Localization::Get("str_sync_useclouddata"), [strJson] { KeepLocal(strJson); },
        [strJson] { UseCloud(strJson); },
        [] {
            engine::Log::Info("cloud save: the choice was put off; both copies stay as they are");
            bCheckComplete = true;
        });
}

void CloudDataMgr::KeepLocal(const std::string& strJson) {
    bCheckComplete = true;
    state().bUploadAllowed = true;
    // The cloud copy is written beside the local save before the upload that replaces it is
    // queued.
    if (std::unique_ptr<PlayerData> cloud = GameDataMgr::Ins().GetPlayerDataFromJson(strJson))
        GameDataMgr::Ins().Files().WriteFile(*cloud, kReplacedCloudFileName);
    Upload(true);
}

// The staged copy must be complete on the disk before the run ends: the next start reads it.
void CloudDataMgr::UseCloud(const std::string& strJson) {
    std::unique_ptr<PlayerData> cloud = GameDataMgr::Ins().GetPlayerDataFromJson(strJson);
    if (!cloud)
        return;
    // bUploadAllowed stays false here, so an UploadAfterCheck during the quit cannot overwrite the
    // copy the player has just chosen.
    bCheckComplete = true;
    FileMgr& files = GameDataMgr::Ins().Files();
    files.KeepAside(GameDataMgr::kSaveFileName);
    files.WriteFile(*cloud, GameDataMgr::kCloudFileName);
    files.Flush();
    state().bRestart = true;
    engine::Log::Info("cloud save: the cloud copy is staged; the game starts again");
    engine::Engine::Current().Quit();
}

void CloudDataMgr::UploadAfterCheck() {
    if (bCheckComplete && state().bUploadAllowed)
        Upload(false);
}

void CloudDataMgr::Upload(bool bShowResult) {
    if (!state().store || !state().bUploadAllowed)
        return;
    // Taken on the main thread, so the worker sends a fixed text while the game goes on changing
    // the record.
    const std::string json = GameDataMgr::Ins().GetJsonFromPlayerData();
    if (json.empty())
        return;
    RunOffMainThread<CloudSaveResult>(
        [json](ICloudStore& store) {
            State& st = state();
            // Uploads queued before the conflict became known end here without reaching the store.
            if (st.bConflict)
                return CloudSaveResult{
                    CloudSaveResult::Status::Conflict, {}, "an earlier upload found a newer copy"};
            CloudSaveResult result = store.Save(json, st.remoteTag);
            // The next upload must expect the copy this one wrote. If the load gave tag A and this
            // save gave B, expecting A again would make the second upload conflict with our own
            // first one.
            if (result.status == CloudSaveResult::Status::Saved)
                st.remoteTag = result.tag;
            st.bConflict = result.status == CloudSaveResult::Status::Conflict;
            return result;
        },
        [bShowResult](CloudSaveResult result) {
            State& st = state();
            switch (result.status) {
                case CloudSaveResult::Status::Saved:
                    if (bShowResult)
                        ToolsMgr::ShowTipsByKey("str_sync_upload_Suc");
                    return;
                case CloudSaveResult::Status::Conflict:
                    // Another machine wrote meanwhile: nothing more is uploaded this run.
                    if (!st.bUploadAllowed)
                        return;  // told already
                    // Several queued uploads can each come back as a conflict; the first one
                    // switches this off, and the later ones return above without a second tip.
                    st.bUploadAllowed = false;
                    engine::Log::Warning("cloud save: " + result.error + "; both copies are kept");
                    ToolsMgr::ShowTipsByKey("str_sync_conflict");
                    return;
                case CloudSaveResult::Status::Failed:
                    // Uploading stays allowed, so the next UploadAfterCheck tries again.
                    engine::Log::Warning("cloud save: the upload failed: " + result.error);
                    if (bShowResult)
                        ToolsMgr::ShowTipsByKey("str_sync_upload_Fail");
                    return;
            }
        });
}

void CloudDataMgr::Finish() {
    worker().Stop();
}

bool CloudDataMgr::RestartRequested() {
    return state().bRestart;
}

void CloudDataMgr::Reset() {
    // Comes first because a running job still reads and writes the state; replaced earlier, the
    // new run could receive the old run's tag.
    worker().Stop();
    state() = State{};
    strCloudData.clear();
    bLoadSuc = false;
    bCheckComplete = false;
}
