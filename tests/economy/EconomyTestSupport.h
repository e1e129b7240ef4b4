#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "economy/TableRows.h"
#include "engine/core/Engine.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/time/DateTime.h"
#include "platform/SDKMgr.h"
#include "services/GameMsg.h"
#include "support/TestPaths.h"
#include "support/RecordingFormMgr.h"
#include "ui/FormMgr.h"

namespace economytest {

// A player-data manager of its own over the given tables, with the record in reach.
class TestGameDataMgr : public GameDataMgr {
public:
    explicit TestGameDataMgr(const ConfigDataMgr& config) : GameDataMgr(config) {}
    using GameDataMgr::MutablePlayerData;
    using GameDataMgr::SetPlayerData;
};

// Every SDK request as one line: "Event upgrade upgrade_park_queue=nParkID_3_lvl_7", "LevelStart 1".
class RecordingSDKHandler final : public ISDKHandler {
public:
    std::vector<std::string> calls;
    std::vector<std::string> cloudUploads;
    eSDKResultType cloudResult = eSDKResultType::Success;

    void Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) override;
    void Event_LevelStart(int32_t nMissionID) override;
    void Event_LevelEnd(int32_t nMissionID, bool bPass) override;
    void Event_OnUpdatePlayerLevel(int32_t nLevel) override;
    void SaveGameData(const std::string& strData, SaveResult onSaveGameData) override;
};

// Bus messages seen while the recorder lives, as "id" or "id:payload".
class BusRecorder {
public:
    BusRecorder();
    std::vector<std::string> messages;

private:
    engine::Subscription plain_;
    engine::Subscription withInt_;
};

// The tables of tests/fixtures/economy, or the shipped tables of tools/tables.
const ConfigDataMgr& FixtureTables();
const ConfigDataMgr& ShippedTables();

// 2024-03-10 10:00:00, local wall-clock time.
engine::DateTime StartTime();

// A headless engine with its data in a fresh folder, the trusted clock at StartTime() (moved only by
// AdvanceClock), recording form and SDK back ends, and a manager over the fixture tables holding a
// new player's record.
class EconomyTest : public ::testing::Test {
protected:
    explicit EconomyTest(const ConfigDataMgr& tables = FixtureTables());
    ~EconomyTest() override;

    // Moves the trusted clock (and the frames' clock) on.
    void AdvanceClock(double seconds);
    // Runs one frame of 1/60 s without moving the trusted clock.
    void Frame();
    engine::DateTime Now() const;
    // Gives the manager a new player's record (park 1, car 1, 100 gold) without touching files.
    void StartNewRecord();
    // Runs the manager's start-up (Init and the frames of the load); expects it to complete.
    void StartGame();
    // A new process on the same files: the old manager's writes land, a fresh manager starts.
    void Restart();
    // The save file, after every write asked for has landed.
    std::filesystem::path SavePath(const char* fileName = GameDataMgr::kSaveFileName);

    PlayerData& record() { return mgr->MutablePlayerData(); }
    ParkData& park(int32_t id) { return record().dicOwnParkData.At(id); }
    bool Contains(const std::vector<std::string>& lines, const std::string& line) const;
    // The ids of the sound effects played so far (every id of the sound table has a clip here).
    std::vector<int32_t> SoundsPlayed();
    // The texts of localization keys, as tips show them.
    static std::vector<std::string> Texts(std::initializer_list<const char*> keys);
    // The red-dot types waiting for a re-check.
    std::vector<eRedDotType> RedDotsNotified();

    testsupport::TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<RecordingFormMgr> forms = std::make_shared<RecordingFormMgr>();
    std::shared_ptr<RecordingSDKHandler> sdk = std::make_shared<RecordingSDKHandler>();
    std::unique_ptr<TestGameDataMgr> mgr;
    BusRecorder bus;

private:
    const ConfigDataMgr& tables_;
    double clockSeconds_ = 0.0;
};

}  // namespace economytest
