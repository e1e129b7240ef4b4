#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GameSetting.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "platform/SDKMgr.h"
#include "support/RecordingFormMgr.h"
#include "support/TestPaths.h"
#include "ui/FormMgr.h"

namespace toolstest {

// The platform's advertisement and analytics side, played by the test: a video is ready when told,
// and the reward arrives only when the test grants it.
class FakeSdk final : public ISDKHandler {
public:
    bool videoReady = true;
    bool interstitialPossible = true;
    std::vector<std::string> events;  // "ad_click ad_click_flybonus=normal"
    std::vector<std::string> videoPlacements;
    std::vector<std::string> interstitialPlacements;

    // Reports the reward of the video on screen (or a failure) as the platform would.
    void FinishVideo(eSdkCode code = eSdkCode::SDK_Success);

    void Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) override;
    void Event_LevelStart(int32_t) override {}
    void Event_LevelEnd(int32_t, bool) override {}
    void Event_OnUpdatePlayerLevel(int32_t) override {}
    void SaveGameData(const std::string&, SaveResult) override {}
    bool IsRewardVideoReady() const override { return videoReady; }
    bool CanShowInterstitial() const override { return interstitialPossible; }
    void ShowRewardVideo(const std::string& strScene, ShowResult OnShowRes) override;
    void ShowInterstitial(const std::string& strScene, ShowResult OnShowRes) override;

private:
    ShowResult videoResult_;
};

// A headless engine over a copy of the game's tables and texts (with sound clips for every sound
// but the new-car drop, id 9), the trusted clock at 2024-03-10 10:00 moved only by AdvanceClock,
// recording form and SDK back ends, default switches, and a new player's record in the game's
// player-data manager.
class GameFixture : public ::testing::Test {
protected:
    // `platform`: the engine's backends (headless when empty).
    explicit GameFixture(std::shared_ptr<engine::Platform> platform = nullptr);
    ~GameFixture() override;

    void Frames(int count, float dt = 1.0f / 60.0f);
    void AdvanceClock(double seconds) { clockSeconds_ += seconds; }
    // The headless engine's sound player.
    engine::HeadlessSound& sound();
    GameDataMgr& data() { return GameDataMgr::Ins(); }
    ParkData& park(int32_t id) { return *data().GetParkData(id); }

    testsupport::TempDir assetsDir;
    testsupport::TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<RecordingFormMgr> forms = std::make_shared<RecordingFormMgr>();
    std::shared_ptr<FakeSdk> sdk = std::make_shared<FakeSdk>();

private:
    GameSetting savedSetting_;
    double clockSeconds_ = 0.0;
};

}  // namespace toolstest
