// The player record's life: start-up load, the new player, saves, the JSON form, language and the
// helpers every rule area shares.
#include "economy/GameDataMgr.h"

#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/GameSetting.h"
#include "economy/PlayerDataJson.h"
#include "economy/TableRows.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reactive/Scheduler.h"
#include "services/Localization.h"
#include "services/TimeHandler.h"
#include "ui/RedDotMgr.h"

namespace {

constexpr double kNewPlayerGold = 100.0;
// A new player starts with this park and car, and CheckPlayerDataNull falls back on them, so
// RequireStartTables insists on a table row for both.
constexpr int32_t kFirstParkID = 1;
constexpr int32_t kFirstCarID = 1;

}  // namespace

// ---- Start-up load ------------------------------------------------------------------------------

void GameDataMgr::Init(InitCallback OnInitComplete) {
    // A call during or after a successful load does nothing, and its callback is not called. After
    // a failed set-up both flags are false, so a further call loads again.
    if (bInited_ || bLoading_)
        return;
    bLoading_ = true;
    auto onRecord = [this, OnInitComplete = std::move(OnInitComplete)](std::unique_ptr<PlayerData> record) {
        OnRecordLoaded(std::move(record), OnInitComplete);
    };
    loadRoutine_ = engine::Engine::Current().scheduler().Start(LoadGameData(std::move(onRecord)));
}

// Takes the observer by value because the coroutine resumes on a later frame, when the caller's
// argument is gone.
engine::Routine GameDataMgr::LoadGameData(RecordObserver observer) {
    co_await engine::NextFrame{};
    std::unique_ptr<PlayerData> local;
    Files().TryReadFile(kSaveFileName, local);
    // The cloud copy is staged by the cloud-save check just before a restart; it wins once. A copy
    // of another format version would only be dropped for a new player, so it does not displace a
    // local record of this version: it is kept under the replaced name instead.
    std::unique_ptr<PlayerData> cloud;
    if (Files().TryReadFile(kCloudFileName, cloud)) {
        // The local record stays only when it has the current format and the cloud copy does not.
        // In the other cases, including no local record at all, the cloud copy takes over.
        if (cloud->nVersion != DataVersion::VERSION_CURRENT && local &&
            local->nVersion == DataVersion::VERSION_CURRENT) {
            engine::Log::Warning("the staged cloud record has format version " +
                                 std::to_string(cloud->nVersion) + "; the local record is kept");
            Files().WriteFile(*cloud, kReplacedFileName);
        } else {
            local = std::move(cloud);
        }
        // Deleted in both cases, so that the copy is not considered again at the next start.
        Files().DeleteFile(kCloudFileName);
    }
    observer(std::move(local));
}

// Throws on the first missing row; OnRecordLoaded catches it and start-up ends there. Global() is
// called only for the exception it throws when its row is missing.
void GameDataMgr::RequireStartTables() const {
    Global();
    if (!Config().getParkConfigData(kFirstParkID, false))
        throw MissingTableRow("ParkConfig has no row for park " + std::to_string(kFirstParkID) +
                              ", the first park");
    if (!Config().getCarConfigData(kFirstCarID, false))
        throw MissingTableRow("CarConfig has no row for car " + std::to_string(kFirstCarID) +
                              ", the first car");
}

// Sets up the record in a fixed order: tables checked, record chosen, checks run, and only then
// the manager marked ready and listeners told. An exception on the way goes to the handler below,
// which drops the record.
void GameDataMgr::OnRecordLoaded(std::unique_ptr<PlayerData> record, const InitCallback& OnInitComplete) {
    try {
        RequireStartTables();  // before the stored record is touched or a new one saved
        if (!record || GameSetting::Current().bClearDataWhenStart ||
            record->nVersion != DataVersion::VERSION_CURRENT) {
            if (record) {
                engine::Log::Warning("the stored record (format version " + std::to_string(record->nVersion) +
                                     ") is replaced by a new player's; the stored files are kept");
                // Both steps must come before InitPlayerData, whose forced save writes to
                // kSaveFileName.
                Files().WriteFile(*record, kReplacedFileName);
                Files().KeepAside(kSaveFileName);
            }
            InitPlayerData();
        } else {
            playerData_ = std::move(record);
            // Shelving goes first, so that the steps after it meet only parks and cars that have a
            // table row.
            ShelveEntriesTheTablesDoNotKnow();
            ClampLevelsToTables();
            ForgetSpeeds();
        }
        InitLanguage();
        InitDropGroupDic();
        CheckParkUnlock();
        CheckCarUnlock();
        CheckParkRoadLvlup();
        CheckPlayerDataNull();
        CheckSignIn();
        RedDotMgr::Ins().Initilize();
        BeginSession();
        // Raised before the callback and the message, so that listeners already find the manager
        // ready.
        bInited_ = true;
        bLoading_ = false;
        if (OnInitComplete)
            OnInitComplete();
        OnInitCompleteMsg_.OnNext();
    } catch (const std::exception& e) {
        // A record that is not fully set up is never saved over the stored one.
        playerData_.reset();
        ForgetSpeeds();
        bLoading_ = false;
        bSetupFailed_ = true;
        engine::Log::Error(std::string("GameDataMgr: the player record could not be set up: ") + e.what());
    }
}

void GameDataMgr::InitPlayerData() {
    playerData_ = std::make_unique<PlayerData>();
    ForgetSpeeds();
    // Whatever was set aside belongs to the previous record; left here, it would be written into
    // the new player's file by the save below.
    shelvedParks_ = {};
    shelvedCars_ = {};
    clampedLevels_.clear();
    PlayerData& data = *playerData_;
    data.currentLanguage = static_cast<int32_t>(Localization::DeviceSystemLanguage());
    data.nVersion = DataVersion::VERSION_CURRENT;
    data.bIsGameBGMOpen = true;
    data.bIsGameSoundOpen = true;
    AddParkData(kFirstParkID);
    SDKMgr::Event_LevelStart(1);
    AddCarData(kFirstCarID);
    SetGold(kNewPlayerGold);
    ChangeDrawCarFreeTime(true);
    // Comes last, so that the file holds the complete starting record, and is forced so that the
    // save interval cannot hold it back.
    SaveGameData(true);
}

// Lets go of the record and the run's timers and lowers the flags, so that a later Init loads
// afresh. It does not save: progress since the last save is lost unless the caller has saved
// before.
void GameDataMgr::EndRun() {
    loadRoutine_ = {};
    playerData_.reset();
    shelvedParks_ = {};
    shelvedCars_ = {};
    dictGroupConfigs.clear();
    saveDataTime = {};
    DtAdGoldx2End_ = {};
    DtEventEnd_Speedx2_ = {};
    ForgetSpeeds();
    DtEventEnd_Expx2_ = {};
    CommonAdCanClickTime_ = {};
    bInited_ = false;
    bLoading_ = false;
    bSetupFailed_ = false;
    saveIntervalSeconds_ = kSaveIntervalSeconds;
}

namespace {

// Moves the entries whose id `known` refuses from `owned` to `shelf`; returns their ids as text.
template <class V, class Known>
std::string Shelve(OrderedMap<int32_t, V>& owned, OrderedMap<int32_t, V>& shelf, Known known) {
    std::string ids;
    std::vector<std::pair<int32_t, V>> unknown = owned.TakeIf([&](int32_t id) { return !known(id); });
    constexpr size_t kNamed = 12;  // a crafted record may hold thousands
    for (size_t i = 0; i < unknown.size(); ++i) {
        // Only the names in the message are limited; every unknown entry is shelved. With 15 of
        // them the text lists 12 ids and ends in " and 3 more".
        if (i < kNamed)
            ids += (ids.empty() ? "" : ", ") + std::to_string(unknown[i].first);
        shelf.Add(unknown[i].first, std::move(unknown[i].second));
    }
    if (unknown.size() > kNamed)
        ids += " and " + std::to_string(unknown.size() - kNamed) + " more";
    return ids;
}

// Puts the shelved entries back behind the owned ones, for the file.
template <class V>
void Unshelve(OrderedMap<int32_t, V>& owned, const OrderedMap<int32_t, V>& shelf) {
    for (const auto& [id, entry] : shelf)
        owned.Add(id, entry);
}

}  // namespace

// The game then plays without these entries, while StoredRecord and StoredStream add them back to
// what is written. A player therefore keeps them until a table knows the id again.
void GameDataMgr::ShelveEntriesTheTablesDoNotKnow() {
    const ConfigDataMgr& config = Config();
    const std::string parks = Shelve(playerData_->dicOwnParkData, shelvedParks_, [&](int32_t id) {
        return config.getParkConfigData(id, false) != nullptr;
    });
    const std::string cars = Shelve(playerData_->dicOwnCarData, shelvedCars_, [&](int32_t id) {
        return config.getCarConfigData(id, false) != nullptr;
    });
    if (!parks.empty())
        engine::Log::Warning("the record owns parks the tables do not know (" + parks +
                             "); they are kept in the file");
    if (!cars.empty())
        engine::Log::Warning("the record owns cars the tables do not know (" + cars +
                             "); they are kept in the file");
}

// Works on a copy, so the record in play keeps its clamped levels and stays without the shelved
// entries. StoredStream gets the same content without copying the record.
PlayerData GameDataMgr::StoredRecord() const {
    PlayerData stored = *playerData_;
    Unshelve(stored.dicOwnParkData, shelvedParks_);
    Unshelve(stored.dicOwnCarData, shelvedCars_);
    RestoreClampedLevels(stored);
    return stored;
}

// Puts the stored levels into the live record just for the serialising. RestoreClampedLevels
// returns the changed fields with their played values, and the destructor writes those back, also
// when Serialize throws. If a level is stored as 60 but played as 50, the stream holds 60 and the
// record reads 50 again afterwards. The pointers lead into playerData_, so its entries must not be
// added or removed in between.
std::vector<uint8_t> GameDataMgr::StoredStream() {
    struct PlayedLevelsBack {
        std::vector<std::pair<int32_t*, int32_t>> fields;
        ~PlayedLevelsBack() {
            for (const auto& [level, played] : fields)
                *level = played;
        }
    } played{RestoreClampedLevels(*playerData_)};
    // The stream is complete before `played` is destroyed, so it carries the stored levels. The
    // shelves are handed over separately and never enter the live record.
    return PlayerDataNrbf::Serialize(*playerData_, {&shelvedParks_, &shelvedCars_});
}

// Runs after shelving, which can itself empty either map when the tables know none of its ids.
void GameDataMgr::CheckPlayerDataNull() {
    // A record that lost its parks or cars gets the first ones back: every rule needs one of each.
    if (playerData_->dicOwnParkData.Empty())
        AddParkData(kFirstParkID);
    if (playerData_->dicOwnCarData.Empty())
        AddCarData(kFirstCarID);
}

// ---- Saves and the JSON form --------------------------------------------------------------------

void GameDataMgr::SaveGameData(bool isForce) {
    // True before loading ends, after a failed set-up and after EndRun; the stored file is then
    // left alone.
    if (!playerData_)
        return;
    const engine::DateTime now = TimeHandler::Now();
    // saveDataTime is the earliest moment for the next unforced save. With an interval of 10 s and
    // a save at 12:00:00, a call at 12:00:09 is skipped and one at 12:00:10 saves.
    if (!isForce && saveDataTime > now)
        return;
    // The counter only grows: at its largest value it stays there instead of wrapping negative.
    if (playerData_->lSaveVersion < std::numeric_limits<int64_t>::max())
        playerData_->lSaveVersion += 1;
    // Written after the counter went up, so the file carries the new number that
    // IsNewerVersionData compares.
    Files().WriteStream(StoredStream(), kSaveFileName);
    // Forced saves move the deadline too, so an unforced one does not follow right behind.
    saveDataTime = now.AddSeconds(saveIntervalSeconds_);
}

// Compares save counters, not times or formats. 13 against 12 is newer and 12 against 12 is not;
// with no record in play, any given record counts as newer.
bool GameDataMgr::IsNewerVersionData(const PlayerData* _playerData) const {
    if (_playerData == nullptr)
        return false;
    return !playerData_ || _playerData->lSaveVersion > playerData_->lSaveVersion;
}

// Tests a record without changing it or the one in play. `why` is written only when the answer is
// false, and names the first obstacle found.
bool GameDataMgr::CanStartWith(const PlayerData& record, std::string& why) const {
    if (record.nVersion != DataVersion::VERSION_CURRENT) {
        why = "format version " + std::to_string(record.nVersion);
        return false;
    }
    const auto& levels = *Round().parkLvls;
    for (const auto& [id, park] : record.dicOwnParkData) {
        const int32_t nParkID = id;  // a lambda may not take a structured binding (clang 14)
        const ParkConfigData* row = Config().getParkConfigData(nParkID, false);
        if (row == nullptr)
            continue;  // shelved at start-up and kept in the file
        // Road levels count from 1 up to the number of scene names: with three names, 1 to 3 pass
        // while 0 and 4 are refused. Testing for less than 1 first keeps a negative level from
        // turning into a huge size_t.
        if (park.nRoadLvl < 1 || static_cast<size_t>(park.nRoadLvl) > row->sceneName.size()) {
            why = "park " + std::to_string(nParkID) + " at road level " + std::to_string(park.nRoadLvl);
            return false;
        }
        // Each of the six levels needs a row for this very park; a row with the same level for
        // another park does not count.
        for (int32_t nLvl : {park.nSpeedLvl, park.nIncomeLvl, park.nCarcountLvl, park.nStationLvl,
                             park.nQueueLvl, park.nCustomerLvl}) {
            const bool known = FindFirstRow(levels, [&](const ParkLvlConfigData& lvl) {
                                   return lvl.parkID == nParkID && lvl.lvl == nLvl;
                               }) != nullptr;
            if (!known) {
                why = "park " + std::to_string(nParkID) + " at level " + std::to_string(nLvl);
                return false;
            }
        }
    }
    return true;
}

// An empty text means failure, either no record or an error while writing, and
// SavePlayerDataToCloud relies on that. The JSON is made from StoredRecord, so it includes the
// shelved entries.
std::string GameDataMgr::GetJsonFromPlayerData() const {
    if (!playerData_)
        return {};
    try {
        return PlayerDataJson::Write(StoredRecord());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetJsonFromPlayerData: ") + e.what());
        return {};
    }
}

// Fills a new record that the caller owns and leaves the one in play untouched. Unreadable text is
// logged and gives null.
std::unique_ptr<PlayerData> GameDataMgr::GetPlayerDataFromJson(const std::string& strJson) const {
    auto data = std::make_unique<PlayerData>();
    std::string error;
    if (!PlayerDataJson::Read(strJson, *data, error)) {
        engine::Log::Error("GetPlayerDataFromJson: " + error);
        return nullptr;
    }
    return data;
}

void GameDataMgr::SavePlayerDataToCloud(std::function<void(eSDKResultType)> _OnSaveGameData) const {
    const std::string json = GetJsonFromPlayerData();
    if (json.empty()) {
        // The callback hears of this failure before the function returns; otherwise it is handed
        // on to SDKMgr.
        engine::Log::Error("SavePlayerDataToCloud: no JSON form of the record");
        if (_OnSaveGameData)
            _OnSaveGameData(eSDKResultType::Fail);
        return;
    }
    SDKMgr::SaveGameData(json, std::move(_OnSaveGameData));
}

// ---- Language and guide steps -------------------------------------------------------------------

void GameDataMgr::InitLanguage() {
    Localization::SetLanguage(Localization::LanguageOfSystemLanguage(playerData_->currentLanguage));
}

// Changes only the record, not the language on display. The save is forced so that the choice is
// written even within the save interval.
void GameDataMgr::SetLanguageData(int32_t language) {
    playerData_->currentLanguage = language;
    SaveGameData(true);
}

bool GameDataMgr::IsGuideDataShowed(int32_t nGuideID) const {
    // A guide step with no entry and one stored as false both count as not shown.
    const bool* showed = playerData_->mDicGuideData.Find(nGuideID);
    return showed != nullptr && *showed;
}

void GameDataMgr::SetGuideDataShowed(int32_t nGuideID) {
    // Not saved here; the mark reaches the file with the next save.
    playerData_->mDicGuideData.Set(nGuideID, true);
}

// ---- Shared helpers -----------------------------------------------------------------------------

const GlobalConfigData& GameDataMgr::Global() const {
    // Throwing instead of returning null lets callers use the reference without a test.
    if (const GlobalConfigData* global = Config().GetGlobalData())
        return *global;
    throw MissingTableRow("GlobalConfig must hold exactly one row");
}

FileMgr& GameDataMgr::Files() {
    return FileMgr::Ins();
}

const GameDataMgr::RoundTables& GameDataMgr::Round() const {
    // Filled on first use and kept, with `cars` standing for all three pointers. They point at the
    // config's own tables, which must stay in place as long as this cache is used.
    if (roundTables_.cars == nullptr) {
        const ConfigDataMgr& config = Config();
        roundTables_ = {&config.getAllCarConfigData(), &config.getAllParkLvlConfigData(),
                        &config.getAllDecorateConfigData()};
    }
    return roundTables_;
}

// Draws come from the engine's generator, so adding or reordering draws changes the results that
// follow for a given seed.
engine::Random& GameDataMgr::Rng() {
    return engine::Engine::Current().random();
}
