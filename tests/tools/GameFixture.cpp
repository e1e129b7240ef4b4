/*
 * Builds a small, repeatable game around each test and takes it down again. The constructor fills
 * temporary folders, starts an engine on them, points the global services at test doubles and
 * finally creates a new player's record. The destructor undoes the global part, because those
 * services outlive the fixture. The fake SDK records requests and holds a video's callback until
 * the test finishes it.
 */
#include "GameFixture.h"

#include <filesystem>
#include <fstream>

#include "config/ConfigDataMgr.h"
#include "engine/scene/SceneManager.h"
#include "services/FileUtils.h"
#include "services/Localization.h"
#include "services/TimeHandler.h"

namespace toolstest {
namespace {

const std::vector<SoundConfigData>& ShippedSounds() {
    // Read once per test program, since every fixture needs the same rows.
    static const std::vector<SoundConfigData> rows =
        ConfigDataMgr(TableSource::FromFolder(testsupport::SourceDir() / "assets/Config"))
            .getAllSoundConfigData();
    return rows;
}

}  // namespace

// Does nothing before a video was requested. The callback is kept afterwards, so a second call
// reports again.
void FakeSdk::FinishVideo(eSdkCode code) {
    if (videoResult_)
        videoResult_(code, "");
}

void FakeSdk::Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) {
    std::string line = strEvent;
    // A std::map iterates in key order, so the recorded line does not depend on how the caller
    // filled it.
    for (const auto& [key, value] : dicVal)
        line += " " + key + "=" + value;
    events.push_back(line);
}

void FakeSdk::ShowRewardVideo(const std::string& strScene, ShowResult OnShowRes) {
    videoPlacements.push_back(strScene);
    videoResult_ = std::move(OnShowRes);
}

void FakeSdk::ShowInterstitial(const std::string& strScene, ShowResult) {
    interstitialPlacements.push_back(strScene);
}

GameFixture::GameFixture(std::shared_ptr<engine::Platform> platform) : savedSetting_(GameSetting::Current()) {
    namespace fs = std::filesystem;
    const fs::path shipped = testsupport::SourceDir() / "assets";
    fs::copy(shipped / "Config", assetsDir.path() / "Config");
    fs::copy(shipped / "Texts", assetsDir.path() / "Texts");
    fs::create_directories(assetsDir.path() / "Sound");
    // Stub files are enough to make a clip exist by name; their content is no playable sound.
    for (const SoundConfigData& row : ShippedSounds())
        if (row.ID != 9)
            std::ofstream(assetsDir.path() / "Sound" / (row.SoundName + ".wav")) << "RIFF";

    engine::EngineConfig config;
    config.assetsDir = assetsDir.path();
    config.dataDir = dataDir.path();
    config.seed = 5;
    config.platform = std::move(platform);
    engine = std::make_unique<engine::Engine>(config);
    engine->scenes().CreateScene("Main");
    FileUtils::Ins().SetWriteDirectory(dataDir.path());
    FormMgr::SetIns(forms);
    SDKMgr::Init(sdk);
    GameSetting::Current() = GameSetting{};
    Localization::Reset();

    TimeHandler::Reset();
    TimeHandlerHost host;
    // The clock reads a member of this fixture, which is why the destructor resets TimeHandler.
    host.realtimeSinceStartup = [this] { return clockSeconds_; };
    TimeHandler::Configure(std::move(host), TimeSourceSettings{});
    TimeHandler::GameStartTime = engine::DateTime(2024, 3, 10, 10, 0, 0, engine::DateTimeKind::Local);
    // Comes last so that the record is made with the test's folder, settings and clock in place.
    data().InitPlayerData();
}

GameFixture::~GameFixture() {
    // Pending writes must go out while the data folder still exists and is still the write
    // directory.
    data().Files().Flush();
    TimeHandler::Reset();
    TimeHandler::GameStartTime = engine::DateTime::MinValue;
    Localization::Reset();
    GameSetting::Current() = savedSetting_;
    SDKMgr::Init(nullptr);
    FormMgr::SetIns(nullptr);
    engine.reset();
    FileUtils::Ins().SetWriteDirectory({});
}

void GameFixture::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        engine->Frame(dt);
}

engine::HeadlessSound& GameFixture::sound() {
    // Throws std::bad_cast if a test passed a platform whose sound player is not the headless one.
    return dynamic_cast<engine::HeadlessSound&>(engine->platform().sound());
}

}  // namespace toolstest
