#pragma once
#include <cstddef>
#include <memory>
#include <string>

class ICloudStore;

// Keeps one player record across machines through a cloud store. Once per run, after the local
// record is ready: the store answering is the login; its copy is compared with the local record by
// their save counters. A copy that is not newer (or none) is replaced by the local record; a newer
// one makes the player choose: keep the local record (uploaded over the cloud copy, which is kept
// beside the local save), or use the cloud copy (the local save is set aside, the copy staged for
// the next start, and the game restarts). The local record is uploaded again when the app loses
// focus or quits, but only once this run's check chose it.
class CloudDataMgr {
public:
    // A cloud copy larger than this is not a record of this game.
    static constexpr size_t kMaxCloudBytes = 1u << 20;
    // The cloud copy that "keep local" replaced, beside the local save.
    static constexpr const char* kReplacedCloudFileName = "gameData_cloud_replaced.data";

    static inline std::string strCloudData;
    static inline bool bLoadSuc = false;
    static inline bool bCheckComplete = false;

    // The run's store; none: there is no cloud, nothing is logged in.
    static void SetStore(std::shared_ptr<ICloudStore> store);
    // Logs in and downloads the cloud copy off the main thread, then checks it on the main thread.
    static void LoadCloudData();
    // The reconciliation; nothing before a copy was downloaded or after the check was made.
    static void CheckCloudData();
    // After this run's check chose the local record: uploads it (focus loss, quit).
    static void UploadAfterCheck();
    // Waits for the store work in flight (at the end of a run, while the engine still lives).
    static void Finish();
    // The player chose the cloud copy: the run ends and the game starts again.
    static bool RestartRequested();
    // Forgets this run's state and store (a new run).
    static void Reset();

private:
    static void CheckWhenTheMainScreenShows();
    static void Upload(bool bShowResult);
    static void UseCloud(const std::string& strJson);
    static void KeepLocal(const std::string& strJson);
};
