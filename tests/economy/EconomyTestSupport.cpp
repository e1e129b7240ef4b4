/*
 * Sets up and takes down the surroundings of an economy test: a headless engine on a virtual
 * clock, recording form and SDK back ends, and a manager over the chosen tables. The constructor
 * installs these in process-wide services, and the destructor clears the clock, SDK and form hooks
 * again. A test then calls StartNewRecord for a record made in memory, or StartGame to run the
 * manager's own Init. Helpers that deal with the save files flush the manager's writes first.
 */
#include "EconomyTestSupport.h"

#include <algorithm>

#include "config/TableSource.h"
#include "engine/platform/HeadlessPlatform.h"
#include "services/FileUtils.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "services/TimeHandler.h"
#include "ui/RedDotMgr.h"

namespace economytest {

// A std::map is walked in key order, so the line lists the parameters sorted by key, whatever
// order the caller added them in.
void RecordingSDKHandler::Event(const std::string& strEvent,
                                const std::map<std::string, std::string>& dicVal) {
    std::string line = "Event " + strEvent;
    for (const auto& [key, value] : dicVal)
        line += " " + key + "=" + value;
    calls.push_back(line);
}

void RecordingSDKHandler::Event_LevelStart(int32_t nMissionID) {
    calls.push_back("LevelStart " + std::to_string(nMissionID));
}

void RecordingSDKHandler::Event_LevelEnd(int32_t nMissionID, bool bPass) {
    calls.push_back("LevelEnd " + std::to_string(nMissionID) + (bPass ? " pass" : " fail"));
}

void RecordingSDKHandler::Event_OnUpdatePlayerLevel(int32_t nLevel) {
    calls.push_back("PlayerLevel " + std::to_string(nLevel));
}

void RecordingSDKHandler::SaveGameData(const std::string& strData, SaveResult onSaveGameData) {
    cloudUploads.push_back(strData);
    // Answers before the call returns, with the result the test chose in cloudResult. The upload
    // is recorded even when that result is a failure.
    if (onSaveGameData)
        onSaveGameData(cloudResult);
}

// A subscription covers one message type, so plain messages and those with an int32_t payload need
// one each; other payload types are not recorded. Both handlers capture this, so a recorder must
// stay at its address while it is subscribed.
BusRecorder::BusRecorder() {
    auto& broker = engine::MessageBroker::Default();
    plain_ = broker.Subscribe<Msg<>>(
        [this](const Msg<>& msg) { messages.push_back(std::to_string(static_cast<int>(msg.gameEvent))); });
    withInt_ = broker.Subscribe<Msg<int32_t>>([this](const Msg<int32_t>& msg) {
        messages.push_back(std::to_string(static_cast<int>(msg.gameEvent)) + ":" + std::to_string(msg.data));
    });
}

const ConfigDataMgr& FixtureTables() {
    // Loaded on first use and then shared by all tests of the process. The object is never
    // deleted, so references to it stay valid to the end of the run, static destruction included.
    static const ConfigDataMgr* tables =
        new ConfigDataMgr(TableSource::FromFolder(testsupport::SourceDir() / "tests/fixtures/economy"));
    return *tables;
}

const ConfigDataMgr& ShippedTables() {
    static const ConfigDataMgr* tables =
        new ConfigDataMgr(TableSource::FromFolder(testsupport::SourceDir() / "tools/tables"));
    return *tables;
}

engine::DateTime StartTime() {
    return engine::DateTime(2024, 3, 10, 10, 0, 0, engine::DateTimeKind::Local);
}

// Keeps the tables by reference, because Restart builds another manager over them; they must
// outlive the fixture.
EconomyTest::EconomyTest(const ConfigDataMgr& tables) : tables_(tables) {
    engine::EngineConfig config;
    config.virtualClock = true;
    config.seed = 7;
    config.dataDir = dataDir.path();
    engine = std::make_unique<engine::Engine>(config);
    FileUtils::Ins().SetWriteDirectory(dataDir.path());
    // Each clip is named after its id, such as "Sound/7" for 7, and SoundsPlayed reads the id back
    // out of that name.
    for (int32_t id = 1; id <= 13; ++id)
        GameSoundMgr::Ins().mAudioClipDict[id] = "Sound/" + std::to_string(id);
    FormMgr::SetIns(forms);
    SDKMgr::Init(sdk);
    Localization::SetLanguage("English");
    TimeHandler::Reset();
    TimeHandlerHost host;
    // Reads the fixture's own counter, so time passes only through AdvanceClock. The lambda
    // captures this, which is why the destructor resets TimeHandler before the fixture's members
    // go.
    host.realtimeSinceStartup = [this] { return clockSeconds_; };
    TimeHandler::Configure(std::move(host), TimeSourceSettings{});
    TimeHandler::GameStartTime = StartTime();
    // Built last, when the engine, write directory, back ends and clock are all in place.
    mgr = std::make_unique<TestGameDataMgr>(tables);
}

EconomyTest::~EconomyTest() {
    // The manager goes first, while the services it works with are still installed. The engine is
    // a member and outlives this body.
    mgr.reset();
    TimeHandler::Reset();
    TimeHandler::GameStartTime = engine::DateTime::MinValue;
    SDKMgr::Init(nullptr);
    FormMgr::SetIns(nullptr);
}

void EconomyTest::AdvanceClock(double seconds) {
    clockSeconds_ += seconds;
}

void EconomyTest::Frame() {
    engine->Frame(1.0f / 60.0f);
}

engine::DateTime EconomyTest::Now() const {
    return TimeHandler::Now();
}

void EconomyTest::StartNewRecord() {
    auto data = std::make_unique<PlayerData>();
    data->nVersion = DataVersion::VERSION_CURRENT;
    mgr->SetPlayerData(std::move(data));
    // The record has to be handed over first, since the park, the car and the gold are put into
    // it. The drop groups are prepared by hand at the end because this path does not go through
    // Init.
    mgr->AddParkData(1);
    mgr->AddCarData(1);
    mgr->SetGold(100.0);
    mgr->InitDropGroupDic();
}

void EconomyTest::StartGame() {
    // A counter instead of a flag, so that a load which completes twice fails as well. The ASSERT
    // macros only leave this function; a caller carries on after a failure.
    int completed = 0;
    mgr->Init([&] { ++completed; });
    Frame();
    Frame();
    ASSERT_EQ(completed, 1);
    ASSERT_TRUE(mgr->IsInited());
}

void EconomyTest::Restart() {
    mgr->Files().Flush();
    // The new manager is constructed before the assignment destroys the old one, so the flush has
    // to come first for it to find the old one's writes on disk. It starts without a record, which
    // StartGame then loads.
    mgr = std::make_unique<TestGameDataMgr>(tables_);
}

std::filesystem::path EconomyTest::SavePath(const char* fileName) {
    mgr->Files().Flush();
    return dataDir.path() / fileName;
}

std::vector<int32_t> EconomyTest::SoundsPlayed() {
    std::vector<int32_t> ids;
    // The cast relies on the headless platform that the constructor sets up. The digits after the
    // slash are the id, and a clip without a number there makes std::stoi throw.
    for (const auto& effect : static_cast<engine::HeadlessSound&>(engine->platform().sound()).effectsPlayed())
        ids.push_back(std::stoi(effect.clip.substr(effect.clip.find('/') + 1)));
    return ids;
}

std::vector<std::string> EconomyTest::Texts(std::initializer_list<const char*> keys) {
    std::vector<std::string> texts;
    for (const char* key : keys)
        texts.push_back(Localization::Get(key));
    return texts;
}

std::vector<eRedDotType> EconomyTest::RedDotsNotified() {
    const auto& queue = RedDotMgr::Ins().queueTask;
    return {queue.begin(), queue.end()};
}

bool EconomyTest::Contains(const std::vector<std::string>& lines, const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace economytest
