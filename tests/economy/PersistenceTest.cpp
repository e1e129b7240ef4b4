/*
 * Runs the player record through start-up, saves, replacement, the staged cloud copy and the JSON
 * form, checking both the manager's memory and the files on disk. A typical test writes a made-up
 * record with its own file manager, calls Restart() so that nothing of the old session remains
 * loaded, then StartGame(), and compares what is played with what is stored. Saves are written
 * later than they are asked for, so a file must be flushed before it is read or found missing. The
 * clock moves only through AdvanceClock(), which makes the one-second save limit and the day count
 * exact.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "EconomyTestSupport.h"
#include "base/GameSetting.h"
#include "engine/core/Log.h"
#include "services/FileMgr.h"
#include "services/FileUtils.h"
#include "services/Localization.h"

namespace economytest {
namespace {

namespace fs = std::filesystem;

// Sets the process's locale for the device-language lookup while it lives.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) {
        // The old value is copied into a string first, since setenv may invalidate the pointer
        // that getenv returned. LC_ALL is the variable to set because it overrides the other
        // locale variables.
        if (const char* old = std::getenv("LC_ALL"))
            previous_ = old;
        setenv("LC_ALL", locale, 1);
    }
    // Tells "was not set" from "was set": in the first case the variable is removed again and not
    // left behind as an empty string.
    ~ScopedLocale() {
        if (previous_)
            setenv("LC_ALL", previous_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    // Empty when LC_ALL did not exist on entry.
    std::optional<std::string> previous_;
};

class PersistenceTest : public EconomyTest {
protected:
    // A record as another build would have stored it.
    void Store(const PlayerData& data, const char* fileName) {
        // Goes through a FileMgr of its own, so the tested manager knows nothing of the write. The
        // flush puts the file on disk before the next start looks for it. A second Store() under
        // the same name turns the first record into the backup.
        FileMgr files;
        files.WriteFile(data, fileName);
        files.Flush();
    }

    // The stored record, once the manager's writes have landed.
    PlayerData ReadBack(const char* fileName) {
        // Without this flush the read below could meet the file from before the last save.
        mgr->Files().Flush();
        std::unique_ptr<PlayerData> data;
        FileMgr files;
        // A failed read marks the test as failed but lets it go on: ASSERT macros cannot be used
        // in a function that returns a value, so the caller gets a bare record to compare.
        EXPECT_TRUE(files.TryReadFile(fileName, data)) << fileName;
        return data ? *data : PlayerData{};
    }

    // A well-played record of this version.
    PlayerData PlayedRecord(double gold) {
        // The record is built inside the manager and then copied, so the edits below touch only
        // the copy. The manager still holds the new record afterwards, which is why callers use
        // Restart() before StartGame().
        StartNewRecord();
        PlayerData data = record();
        data.dbGold = gold;
        // Far from the 1 that a new player's record carries, so a test can tell a loaded record
        // from a fresh one.
        data.lSaveVersion = 40;
        data.nSigninTotalDays = 3;
        data.dateTimeLastSignin = Now();
        data.nAccountLvl = 2;
        data.dicOwnParkData.At(1).nSpeedLvl = 2;
        return data;
    }
};

// Init() only schedules the work: until a frame has run there is neither a record nor the inited
// flag. The subscription is made before Init() so that the announcement cannot be missed.
TEST_F(PersistenceTest, AFirstStartMakesTheNewPlayerOneFrameLater) {
    int completed = 0;
    int announced = 0;
    auto subscription = mgr->OnInitCompleteMsg().Subscribe([&] { ++announced; });
    mgr->Init([&] { ++completed; });
    EXPECT_FALSE(mgr->IsInited());
    EXPECT_FALSE(mgr->HasPlayerData());
    Frame();
    // Fatal on failure, because everything below reads the record.
    ASSERT_TRUE(mgr->IsInited());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(announced, 1);

    const PlayerData& data = mgr->GetPlayerData();
    EXPECT_EQ(data.nVersion, 102);
    // One save has been made by now, the new player's own.
    EXPECT_EQ(data.lSaveVersion, 1);
    EXPECT_EQ(data.dbGold, 100.0);
    EXPECT_EQ(data.nAccountLvl, 1);
    EXPECT_EQ(data.dicOwnParkData.Count(), 1u);
    EXPECT_EQ(*data.dicOwnParkData.Find(1), ParkData(1));
    EXPECT_EQ(data.dicOwnCarData.Count(), 1u);
    EXPECT_EQ(data.dicOwnCarData.Find(1)->nLvl, 1);
    EXPECT_EQ(std::vector<int32_t>(data.UnlockParkIDs.begin(), data.UnlockParkIDs.end()),
              std::vector<int32_t>{1});
    EXPECT_EQ(std::vector<int32_t>(data.UnlockCarIDs.begin(), data.UnlockCarIDs.end()),
              std::vector<int32_t>{1});
    EXPECT_EQ(data.nSigninTotalDays, 1);
    EXPECT_EQ(data.dtDrawCarFree, Now().AddMinutes(45.0));  // the free-draw wait has started
    EXPECT_EQ(data.dtOfflineTime, engine::DateTime::MinValue);
    EXPECT_TRUE(data.bIsGameBGMOpen && data.bIsGameSoundOpen && data.bIsVibrateOpen);
    EXPECT_TRUE(Contains(sdk->calls, "LevelStart 1"));
    ASSERT_TRUE(fs::exists(SavePath()));
    // Checks the file and not just the memory; ReadBack() also waits for the write to land.
    EXPECT_EQ(ReadBack(GameDataMgr::kSaveFileName).dbGold, 100.0);
    // There was no earlier record to set aside.
    EXPECT_FALSE(fs::exists(SavePath(GameDataMgr::kReplacedFileName)));
}

// The callbacks add 1, 10 and 100, so the total shows which of them ran: 11 would mean the second
// call was taken too, 101 the third.
TEST_F(PersistenceTest, InitRunsOnce) {
    int completed = 0;
    mgr->Init([&] { ++completed; });
    mgr->Init([&] { completed += 10; });  // while loading: ignored
    Frame();
    Frame();
    EXPECT_EQ(completed, 1);
    mgr->Init([&] { completed += 100; });  // after completion: nothing, no callback
    Frame();
    Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(PersistenceTest, ASecondStartTheSameDayKeepsTheRecord) {
    StartGame();
    AdvanceClock(1.0);
    mgr->SetGold(555.0);
    mgr->SetDiamond(7.0);
    // Forced, so the write does not depend on how long ago the last one was. The counter read next
    // is the one this save left.
    mgr->SaveGameData(true);
    const int64_t saves = mgr->GetPlayerData().lSaveVersion;

    // An hour later is still the same day here, so the sign-in count has to stay at 1 across the
    // restart.
    AdvanceClock(3600.0);
    Restart();
    StartGame();
    EXPECT_EQ(mgr->Gold(), 555.0);
    EXPECT_EQ(mgr->Diamond(), 7.0);
    EXPECT_EQ(mgr->GetPlayerData().nSigninTotalDays, 1);
    mgr->SaveGameData();
    // The counter goes on from the loaded value and does not start over, and the file carries the
    // same number as the memory.
    EXPECT_GT(mgr->GetPlayerData().lSaveVersion, saves);
    EXPECT_EQ(ReadBack(GameDataMgr::kSaveFileName).lSaveVersion, mgr->GetPlayerData().lSaveVersion);
}

TEST_F(PersistenceTest, AStartOnALaterDayCountsTheDay) {
    StartGame();
    // The new player's forced save has just used up this second, and a plain save within it would
    // be skipped.
    AdvanceClock(1.0);
    mgr->SaveGameData();  // the first frame's save after start-up
    Restart();
    // 86400 seconds are one full day, so the second start falls on the next date whatever the
    // hour, and the count goes from 1 to 2.
    AdvanceClock(86400.0);
    StartGame();
    EXPECT_EQ(mgr->GetPlayerData().nSigninTotalDays, 2);
}

TEST_F(PersistenceTest, ARecordOfAnotherVersionGivesANewPlayerAndIsKept) {
    PlayerData old = PlayedRecord(999.0);
    // One below the 102 that this build writes. The gold of 999 marks the old record, so it can be
    // recognised under its new name while the new player has 100.
    old.nVersion = 101;
    Store(old, GameDataMgr::kSaveFileName);
    Restart();
    StartGame();
    EXPECT_EQ(mgr->Gold(), 100.0);
    EXPECT_EQ(mgr->GetPlayerData().nVersion, 102);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, 1);
    EXPECT_EQ(ReadBack(GameDataMgr::kReplacedFileName).dbGold, 999.0);
}

// The stored record of another version and the backup beside it (often the player's last good
// record) move to names no later save touches, before the new player's saves rotate the backup.
TEST_F(PersistenceTest, ReplacingARecordOfAnotherVersionKeepsItAndTheBackup) {
    // One version older and one newer than 102: a record from a later build is set aside just like
    // one from an earlier build.
    for (int32_t version : {101, 103}) {
        SCOPED_TRACE(version);
        // Each round gets its own folder, so the files set aside in the first round are not
        // counted in the second.
        testsupport::TempDir folder;
        FileUtils::Ins().SetWriteDirectory(folder.path());
        Store(PlayedRecord(999.0), GameDataMgr::kSaveFileName);
        PlayerData other = PlayedRecord(5.0);
        other.nVersion = version;
        Store(other, GameDataMgr::kSaveFileName);  // the good record is now the backup
        Restart();
        // The capture has to exist before the start, since that is when the moves are logged.
        engine::LogCapture log;
        StartGame();
        EXPECT_EQ(mgr->Gold(), 100.0);
        // Several forced saves rotate the backup more than once; a backup still under its usual
        // name would be overwritten by then.
        for (int i = 0; i < 3; ++i)
            mgr->SaveGameData(true);
        mgr->Files().Flush();
        // Gold by original file name. Cutting each name at ".replaced-" leaves "gameData.data" for
        // the record and "gameData.data.bak" for the backup, so the map shows that both were kept
        // and which is which.
        std::map<std::string, double> goldOfKept;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            std::string name = entry.path().filename().string();
            if (name.find(".replaced-") == std::string::npos)
                continue;
            std::unique_ptr<PlayerData> kept;
            FileMgr files;
            ASSERT_TRUE(files.TryReadFile(name, kept)) << name;
            goldOfKept[name.substr(0, name.find(".replaced-"))] = kept->dbGold;
            EXPECT_TRUE(log.Contains(name)) << "the log says where " << name << " went";
        }
        EXPECT_EQ(goldOfKept,
                  (std::map<std::string, double>{{"gameData.data", 5.0}, {"gameData.data.bak", 999.0}}));
        // Points the file functions back at the fixture's folder before this round's folder goes
        // out of scope.
        FileUtils::Ins().SetWriteDirectory(dataDir.path());
    }
}

TEST_F(PersistenceTest, TheShippedVersion101FixtureGivesANewPlayer) {
    // Copied in before the first start, so no Restart() is needed: nothing has been loaded yet.
    fs::copy_file(testsupport::SourceDir() / "tests/fixtures/save/version101.data",
                  dataDir.path() / "gameData.data");
    StartGame();
    EXPECT_EQ(mgr->GetPlayerData().nVersion, 102);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, 1);
}

TEST_F(PersistenceTest, TheDevelopersClearSettingGivesANewPlayer) {
    Store(PlayedRecord(999.0), GameDataMgr::kSaveFileName);
    Restart();
    // The setting is shared by the whole process. It is on only around the start, so that no later
    // test begins by clearing its data.
    GameSetting::Current().bClearDataWhenStart = true;
    StartGame();
    GameSetting::Current().bClearDataWhenStart = false;
    EXPECT_EQ(mgr->Gold(), 100.0);
}

TEST_F(PersistenceTest, TheStagedCloudRecordWinsOnceAndIsDeleted) {
    // Both records carry the counter 40, so the staged one wins by being there and not by having a
    // larger counter.
    Store(PlayedRecord(10.0), GameDataMgr::kSaveFileName);
    Store(PlayedRecord(20.0), GameDataMgr::kCloudFileName);
    Restart();
    StartGame();
    EXPECT_EQ(mgr->Gold(), 20.0);
    EXPECT_FALSE(fs::exists(SavePath(GameDataMgr::kCloudFileName)));

    // Writes the cloud record's gold into the local save. As the staged file is gone, the 20 after
    // the second start can only come from there; an untouched local file would give 10.
    mgr->SaveGameData(true);
    Restart();
    StartGame();
    EXPECT_EQ(mgr->Gold(), 20.0);  // the local save, rewritten from the cloud record
}

TEST_F(PersistenceTest, AStagedCloudRecordOfAnotherVersionDoesNotDisplaceTheLocalRecord) {
    Store(PlayedRecord(10.0), GameDataMgr::kSaveFileName);
    PlayerData cloud = PlayedRecord(20.0);
    // Only the version differs from a good cloud record, so the version alone decides that it is
    // not used.
    cloud.nVersion = 101;
    Store(cloud, GameDataMgr::kCloudFileName);
    Restart();
    StartGame();
    EXPECT_EQ(mgr->Gold(), 10.0);
    // 40 is the stored counter: the local record was loaded as it was, and no new player, who
    // would have 1, was made.
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, 40);
    EXPECT_FALSE(fs::exists(SavePath(GameDataMgr::kCloudFileName)));
    // The rejected cloud record goes to the same name as a replaced local one, so its 20 gold is
    // still on disk.
    EXPECT_EQ(ReadBack(GameDataMgr::kReplacedFileName).dbGold, 20.0);
}

TEST_F(PersistenceTest, AnUnreadableCloudFileIsLeftAndTheLocalRecordUsed) {
    Store(PlayedRecord(10.0), GameDataMgr::kSaveFileName);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the start reads it.
    std::ofstream(dataDir.path() / GameDataMgr::kCloudFileName) << "not a record";
    Restart();
    StartGame();
    EXPECT_EQ(mgr->Gold(), 10.0);
    // Unlike a readable record of another version, which is moved aside, a file that cannot be
    // read stays where it is.
    EXPECT_TRUE(fs::exists(SavePath(GameDataMgr::kCloudFileName)));
}

TEST_F(PersistenceTest, AnUnreadableSaveGivesANewPlayer) {
    // Nothing else is stored here, so the start has no good record to use; the counter of 1 below
    // confirms a fresh one.
    std::ofstream(dataDir.path() / GameDataMgr::kSaveFileName) << "garbage";
    StartGame();
    EXPECT_EQ(mgr->Gold(), 100.0);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, 1);
}

TEST_F(PersistenceTest, ARecordThatLostItsParksAndCarsGetsTheFirstOnesBack) {
    PlayerData data = PlayedRecord(50.0);
    data.dicOwnParkData.Clear();
    data.dicOwnCarData.Clear();
    Store(data, GameDataMgr::kSaveFileName);
    Restart();
    StartGame();
    // The gold is kept, so the gaps were filled in the loaded record and it was not swapped for a
    // new player's.
    EXPECT_EQ(mgr->Gold(), 50.0);
    EXPECT_NE(mgr->GetParkData(1), nullptr);
    EXPECT_NE(mgr->DicOwnCarData().Find(1), nullptr);
    EXPECT_EQ(mgr->GetNewestParkData().nId, 1);
}

// Parks and cars that the tables no longer (or not yet) know stay in the file untouched; the game
// plays without them, on the newest park that the tables know.
TEST_F(PersistenceTest, OwnedParksAndCarsTheTablesDoNotKnowAreKeptInTheFile) {
    PlayerData data = PlayedRecord(50.0);
    // Park 2 is in the tables, 77 and car 99 are not. The odd levels, 9 and 4, mark the unknown
    // entries so that a default entry put in their place would be noticed.
    data.dicOwnParkData.Add(2, ParkData(2));
    ParkData unknownPark(77);
    unknownPark.nSpeedLvl = 9;
    data.dicOwnParkData.Add(77, unknownPark);
    data.dicOwnCarData.Add(99, CarData(99));
    data.dicOwnCarData.At(99).nLvl = 4;
    Store(data, GameDataMgr::kSaveFileName);
    Restart();
    engine::LogCapture log;
    StartGame();
    // Park 77 was added last, yet the newest park is 2: unknown parks do not take part in the
    // choice.
    EXPECT_EQ(mgr->GetNewestParkData().nId, 2);
    EXPECT_EQ(mgr->GetParkData(77), nullptr);
    EXPECT_EQ(mgr->DicOwnCarData().Find(99), nullptr);
    // The sum over all parks has to work without a table row for 77.
    EXPECT_GT(mgr->GetAllParkIncomePerSec(), 0.0);
    EXPECT_TRUE(log.Contains("parks the tables do not know (77)"));
    EXPECT_TRUE(log.Contains("cars the tables do not know (99)"));

    // A changed amount proves that the file read below was written by this session and is not the
    // one stored at the beginning.
    mgr->SetGold(60.0);
    mgr->SaveGameData(true);
    PlayerData saved = ReadBack(GameDataMgr::kSaveFileName);
    EXPECT_EQ(saved.dbGold, 60.0);
    ASSERT_NE(saved.dicOwnParkData.Find(77), nullptr);
    EXPECT_EQ(*saved.dicOwnParkData.Find(77), unknownPark);
    ASSERT_NE(saved.dicOwnCarData.Find(99), nullptr);
    EXPECT_EQ(saved.dicOwnCarData.Find(99)->nLvl, 4);
    // The id is searched for with its quotes because JSON object keys are strings.
    EXPECT_NE(mgr->GetJsonFromPlayerData().find("\"77\""), std::string::npos)
        << "the cloud copy keeps them too";
}

// What the file's map of `owned` holds when `unknown` are shelved at start and put back at a save:
// each removed, then each added back, in their order.
template <class V>
OrderedMap<int32_t, V> ShelvedAndPutBack(OrderedMap<int32_t, V> owned, const std::vector<int32_t>& unknown) {
    // The map comes in by value, so the caller's own stays whole. Every unknown entry is removed
    // before the first is put back; doing both per id would give the collection another history.
    std::vector<V> values;
    for (int32_t id : unknown) {
        // Read before the removal, which takes the entry out of the map.
        values.push_back(owned.At(id));
        owned.Remove(id);
    }
    // Ids and values were gathered in the same order, so one index pairs them again.
    for (size_t i = 0; i < unknown.size(); ++i)
        owned.Add(unknown[i], values[i]);
    return owned;
}

// Compares the keys in the order they are walked, not as a set, and then the collection's history.
// The values are left to the caller.
template <class V>
void ExpectSameKeysAndHistory(const OrderedMap<int32_t, V>& saved, const OrderedMap<int32_t, V>& expected) {
    std::vector<int32_t> savedKeys, expectedKeys;
    for (const auto& [id, entry] : saved)
        savedKeys.push_back(id);
    for (const auto& [id, entry] : expected)
        expectedKeys.push_back(id);
    EXPECT_EQ(savedKeys, expectedKeys);
    EXPECT_EQ(saved.History().Version(), expected.History().Version());
    EXPECT_EQ(saved.History().Buckets(), expected.History().Buckets());
}

// Unknown entries between known ones: the file gets the known ones in their order, then the
// unknown ones untouched in theirs, with the collections' histories as removing each and adding it
// back gives them.
TEST_F(PersistenceTest, UnknownEntriesBetweenKnownOnesGoBackInTheirOrder) {
    PlayerData data = PlayedRecord(50.0);
    data.dicOwnParkData.Clear();
    // Unknown ids stand first, in the middle and last, so the known parks 1 and 2 have a gap on
    // each side.
    for (int32_t id : {7001, 1, 7002, 2, 7003})
        data.dicOwnParkData.Add(id, ParkData(id));
    data.dicOwnParkData.At(7002).nSpeedLvl = 5;
    data.dicOwnCarData.Clear();
    for (int32_t id : {9002, 1, 9001})
        data.dicOwnCarData.Add(id, CarData(id));
    data.dicOwnCarData.At(9001).nLvl = 3;
    // The expected maps are worked out from the same collection type before the start, not written
    // by hand. The ids are listed as they stand in the map: 9002 comes before 9001, so sorting by
    // number would not match.
    const auto parks = ShelvedAndPutBack(data.dicOwnParkData, {7001, 7002, 7003});
    const auto cars = ShelvedAndPutBack(data.dicOwnCarData, {9002, 9001});
    Store(data, GameDataMgr::kSaveFileName);
    Restart();
    StartGame();
    EXPECT_EQ(mgr->GetNewestParkData().nId, 2);

    mgr->SaveGameData(true);
    const PlayerData saved = ReadBack(GameDataMgr::kSaveFileName);
    ExpectSameKeysAndHistory(saved.dicOwnParkData, parks);
    ExpectSameKeysAndHistory(saved.dicOwnCarData, cars);
    // The known entries may change in play; the unknown ones must equal what was stored, including
    // the levels 5 and 3 set above.
    for (int32_t id : {7001, 7002, 7003})
        EXPECT_EQ(saved.dicOwnParkData.At(id), data.dicOwnParkData.At(id)) << id;
    for (int32_t id : {9002, 9001})
        EXPECT_EQ(saved.dicOwnCarData.At(id), data.dicOwnCarData.At(id)) << id;
}

// Levels past the tables (a statue above its last level, a crafted 2^31-1) play at the nearest level
// the tables have: every rule works, a level-up pays its gift, and the file keeps the stored level
// until play moves it.
TEST_F(PersistenceTest, LevelsBeyondTheTablesPlayClampedAndStayInTheFile) {
    // Adding one to this value would overflow, so a rule that looked up the next level from the
    // stored number would go wrong.
    constexpr int32_t kHuge = std::numeric_limits<int32_t>::max();
    // Gold and, further down, experience are plentiful, so the level-ups later in the test do not
    // fail for want of either.
    PlayerData data = PlayedRecord(5000.0);
    ParkData& stored = data.dicOwnParkData.At(1);
    stored.dicDecorateLvl.Set(static_cast<int32_t>(eDecorateType::Statue), 12);  // the table has 2
    stored.dicDecorateLvl.Set(static_cast<int32_t>(eDecorateType::Cup), -5);
    stored.nSpeedLvl = kHuge;
    // Below the lowest level of a property, which is 1. Out-of-range values are tried at both ends
    // of the tables.
    stored.nIncomeLvl = 0;
    stored.nRoadLvl = kHuge;
    data.dicOwnCarData.At(1).nLvl = std::numeric_limits<int32_t>::min();
    data.dbExp = 1000.0;
    Store(data, GameDataMgr::kSaveFileName);
    Restart();
    engine::LogCapture log;
    StartGame();

    // Pairs a level as the rules see it with the nearest one the tables have; the text names the
    // row in a failure message.
    struct Case {
        int32_t played;
        int32_t expected;
        const char* what;
    };
    const Case cases[] = {
        {mgr->GetParkDecorateLvl(1, eDecorateType::Statue), 2, "statue"},
        {mgr->GetParkDecorateLvl(1, eDecorateType::Cup), 0, "cup"},
        {mgr->GetParkPropLvl(1, eParkBaseProp::Speed), 3, "speed"},
        {mgr->GetParkPropLvl(1, eParkBaseProp::Income), 1, "income"},
        {mgr->GetParkData(1)->nRoadLvl, 3, "road"},
        {mgr->DicOwnCarData().Find(1)->nLvl, 1, "car"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.played, c.expected) << c.what;
    // Six levels were out of range, but they share one line in the log.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) {
                                return line.find("beyond the tables") != std::string::npos;
                            }),
              1)
        << "one warning for the whole record";
    // Statue is decoration 4 here: the stored 12 is played as the table's last level, 2.
    EXPECT_TRUE(log.Contains("park 1 decoration 4 level 12 -> 2"));

    EXPECT_GT(mgr->GetParkIncomePerSec(1), 0.0);
    EXPECT_TRUE(mgr->DoAccountLvlup());
    EXPECT_EQ(forms->OpenCount("FormGetItem"), 1u) << "the level-up gift";
    // Starts from the played level: the stored 0 counts as 1, so this raises it to 2.
    EXPECT_EQ(mgr->DoParkLvlup(1, eParkBaseProp::Income, false), eResultType::Success);

    mgr->SaveGameData(true);
    const PlayerData saved = ReadBack(GameDataMgr::kSaveFileName);
    const ParkData& kept = saved.dicOwnParkData.At(1);
    // Levels that play did not move go back to the file as they were stored, even though the game
    // used 2 and 0.
    EXPECT_EQ(*kept.dicDecorateLvl.Find(static_cast<int32_t>(eDecorateType::Statue)), 12);
    EXPECT_EQ(*kept.dicDecorateLvl.Find(static_cast<int32_t>(eDecorateType::Cup)), -5);
    EXPECT_EQ(kept.nSpeedLvl, kHuge);
    EXPECT_EQ(kept.nRoadLvl, kHuge);
    // Stored as 0, played as 1 and raised to 2. The old number would undo a level-up that the
    // player has paid for.
    EXPECT_EQ(kept.nIncomeLvl, 2) << "a level that moved is saved as played";
    EXPECT_EQ(saved.dicOwnCarData.At(1).nLvl, std::numeric_limits<int32_t>::min());
    // The stored numbers belong only in the file; if the save put them into the live record, the
    // rules would meet 12 again.
    EXPECT_EQ(mgr->GetParkDecorateLvl(1, eDecorateType::Statue), 2) << "the save leaves the played levels";
    EXPECT_EQ(mgr->DicOwnCarData().Find(1)->nLvl, 1);
}

TEST_F(PersistenceTest, PlainSavesWriteAtMostOncePerSecond) {
    StartGame();
    const int64_t start = mgr->GetPlayerData().lSaveVersion;  // the new player's forced save
    mgr->SaveGameData(false);
    mgr->SaveGameData(false);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, start);  // still inside its second
    // Half a second is too short, and the second half below makes exactly one second, which is
    // enough. Of the two plain saves then, only the first writes, so the counter rises by one.
    AdvanceClock(0.5);
    mgr->SaveGameData(false);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, start);
    AdvanceClock(0.5);
    mgr->SaveGameData(false);
    mgr->SaveGameData(false);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, start + 1);
    // A forced save always writes and pushes the next plain one a second away.
    mgr->SaveGameData(true);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, start + 2);
    // Counted from the forced save, 0.9 seconds are still inside the limit, so the plain save is
    // dropped.
    AdvanceClock(0.9);
    mgr->SaveGameData(false);
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, start + 2);
    EXPECT_EQ(ReadBack(GameDataMgr::kSaveFileName).lSaveVersion, start + 2);
}

TEST_F(PersistenceTest, SavesBeforeTheRecordExistsDoNothing) {
    mgr->SaveGameData(false);
    mgr->SaveGameData(true);
    // Makes sure that the file is missing because nothing was written, not because a write is
    // still waiting.
    mgr->Files().Flush();
    EXPECT_FALSE(fs::exists(dataDir.path() / GameDataMgr::kSaveFileName));
    // The sound switches answer before there is a record.
    EXPECT_TRUE(mgr->IsGameBGMOpen() && mgr->IsGameSoundOpen() && mgr->IsGameVibrateOpen());
}

TEST_F(PersistenceTest, AFailingStartUpStaysUninitedAndSaysWhy) {
    // A copy of the fixture tables whose global table has two rows.
    testsupport::TempDir tableDir;
    for (const auto& file : fs::directory_iterator(testsupport::SourceDir() / "tests/fixtures/economy"))
        fs::copy_file(file.path(), tableDir.path() / file.path().filename());
    // Doubles the last row of the table. The trailing newlines are stripped first, since otherwise
    // the search for the last newline would find the end of the text and give an empty row.
    std::ifstream in(tableDir.path() / "GlobalConfig.csv");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same file is opened again for writing.
    in.close();
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const std::string row = text.substr(text.rfind('\n') + 1);
    std::ofstream(tableDir.path() / "GlobalConfig.csv") << text << "\n" << row << "\n";
    // Declared before the manager that is built on it, so it is destroyed after it.
    ConfigDataMgr broken(TableSource::FromFolder(tableDir.path()));

    TestGameDataMgr failing(broken);
    engine::LogCapture log;
    int completed = 0;
    failing.Init([&] { ++completed; });
    // The failure happens in this frame, when the scheduled work runs, and not inside Init().
    Frame();
    EXPECT_FALSE(failing.IsInited());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log.Contains("the player record could not be set up"));
    EXPECT_FALSE(failing.HasPlayerData());
    // Even a forced save writes nothing without a record, so a failed start cannot put an empty
    // one over a player's file.
    failing.SaveGameData(true);
    failing.Files().Flush();
    EXPECT_FALSE(fs::exists(dataDir.path() / GameDataMgr::kSaveFileName));
}

TEST_F(PersistenceTest, TheSaveCounterStopsAtItsLargestValue) {
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    // From one below the limit the first save reaches it and the second must stay there; from the
    // limit both must stay. Counting on would overflow, and a negative counter would make the
    // record look older than any other.
    for (int64_t stored : {kLargest - 1, kLargest}) {
        SCOPED_TRACE(stored);
        StartNewRecord();
        record().lSaveVersion = stored;
        mgr->SaveGameData(true);
        mgr->SaveGameData(true);
        EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, kLargest);
        EXPECT_EQ(ReadBack(GameDataMgr::kSaveFileName).lSaveVersion, kLargest);
    }
}

TEST_F(PersistenceTest, NewerMeansALargerSaveCounter) {
    StartNewRecord();
    record().lSaveVersion = 1;
    PlayerData other;
    EXPECT_FALSE(mgr->IsNewerVersionData(nullptr));
    // Equal counters are not newer.
    other.lSaveVersion = 1;
    EXPECT_FALSE(mgr->IsNewerVersionData(&other));
    // The low 32 bits of this value are zero, so a comparison cut down to 32 bits would see 0 and
    // answer wrongly.
    other.lSaveVersion = int64_t{1} << 32;
    EXPECT_TRUE(mgr->IsNewerVersionData(&other));
    other.lSaveVersion = -5;
    EXPECT_FALSE(mgr->IsNewerVersionData(&other));
}

TEST_F(PersistenceTest, TheJsonFormRoundTrips) {
    StartGame();
    // The changes touch parks, decorations, cars, unlocks, guide steps, a list and a date, so the
    // comparison covers more than a bare record.
    mgr->AddParkData(3).nSpeedLvl = 4;
    mgr->DoAddParkDecorateLvl(1, eDecorateType::Light);
    mgr->AddCarData(5).nLvl = 3;
    mgr->UnlockFunc(eFuncUnlock::MapBtn);
    mgr->SetGuideDataShowed(101);
    record().nSigninRewardGettedDays.Add(1);
    // The quarter second checks that the JSON form keeps fractions of a second.
    mgr->SetDtOffline(Now().AddSeconds(1.25));
    const std::string json = mgr->GetJsonFromPlayerData();
    ASSERT_FALSE(json.empty());
    const std::unique_ptr<PlayerData> back = mgr->GetPlayerDataFromJson(json);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(*back == mgr->GetPlayerData());
    // A whole amount is still written with its decimal part.
    EXPECT_NE(json.find("\"dbGold\":100.0"), std::string::npos);
}

TEST_F(PersistenceTest, TextThatIsNotTheRecordGivesNothing) {
    engine::LogCapture log;
    // Valid JSON with the wrong type for a known member is refused just like text that is no JSON
    // at all, and each leaves one line in the log.
    EXPECT_EQ(mgr->GetPlayerDataFromJson("{\"dbGold\": \"lots\"}"), nullptr);
    EXPECT_EQ(mgr->GetPlayerDataFromJson("not json"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
    // Missing members keep the bare record's values.
    const auto partial = mgr->GetPlayerDataFromJson("{\"dbGold\": 5.0, \"unknown\": 1}");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->dbGold, 5.0);
    EXPECT_EQ(partial->currentLanguage, 10);
}

TEST_F(PersistenceTest, TheCloudUploadCarriesTheJsonForm) {
    std::vector<eSDKResultType> results;
    // Without a record the callback still gets an answer, Fail, and nothing is sent.
    mgr->SavePlayerDataToCloud([&](eSDKResultType r) { results.push_back(r); });  // no record yet
    EXPECT_EQ(results, std::vector<eSDKResultType>{eSDKResultType::Fail});
    EXPECT_TRUE(sdk->cloudUploads.empty());

    StartNewRecord();
    mgr->SavePlayerDataToCloud([&](eSDKResultType r) { results.push_back(r); });
    // Fatal on failure, because the next line reads the first upload.
    ASSERT_EQ(sdk->cloudUploads.size(), 1u);
    EXPECT_EQ(sdk->cloudUploads[0], mgr->GetJsonFromPlayerData());
    EXPECT_EQ(results.back(), eSDKResultType::Success);
}

TEST_F(PersistenceTest, LanguageCodesSelectTheTextsLanguage) {
    StartNewRecord();
    const std::pair<int32_t, const char*> cases[] = {
        {6, "Chinese"}, {40, "Chinese"}, {41, "ChineseTraditional"}, {10, "English"}, {1, "English"}};
    for (const auto& [code, expected] : cases) {
        record().currentLanguage = code;
        mgr->InitLanguage();
        EXPECT_EQ(Localization::language(), expected) << code;
    }
    // The language belongs to the whole process, so it is put back for the tests that follow.
    Localization::SetLanguage("English");
}

TEST_F(PersistenceTest, ANewPlayerTakesTheDevicesLanguageAndAChangeIsSavedAtOnce) {
    // Set before the start, because the language is looked up while the new player's record is
    // made.
    ScopedLocale traditionalChinese("zh_TW.UTF-8");
    StartGame();
    EXPECT_EQ(mgr->GetPlayerData().currentLanguage, 41);
    EXPECT_EQ(Localization::language(), "ChineseTraditional");
    Localization::SetLanguage("English");
    const int64_t saves = mgr->GetPlayerData().lSaveVersion;
    mgr->SetLanguageData(6);
    // The clock has not moved since the new player's save, so a plain save would be skipped here.
    // The step of one shows that the change is saved by force.
    EXPECT_EQ(mgr->GetPlayerData().lSaveVersion, saves + 1);
    EXPECT_EQ(ReadBack(GameDataMgr::kSaveFileName).currentLanguage, 6);
}

TEST_F(PersistenceTest, GuideStepsAreRememberedOnce) {
    StartNewRecord();
    EXPECT_FALSE(mgr->IsGuideDataShowed(301));
    mgr->SetGuideDataShowed(301);
    mgr->SetGuideDataShowed(301);
    EXPECT_TRUE(mgr->IsGuideDataShowed(301));
    EXPECT_EQ(record().mDicGuideData.Count(), 1u);
    // An entry that holds false does not count as shown: the stored value decides, not the
    // presence of the key.
    record().mDicGuideData.Set(302, false);
    EXPECT_FALSE(mgr->IsGuideDataShowed(302));
}

}  // namespace
}  // namespace economytest
