#pragma once
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/GameSetting.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "platform/SDKMgr.h"
#include "screens/ScreenPark.h"
#include "support/TestPaths.h"
#include "ui/FormMgr.h"

namespace screenstest {

// The park on screen, played by the test: it records what the screens ask of it.
class FakePark final : public ScreenPark {
public:
    int32_t nParkID = 1;
    bool bBroken = false;
    bool bFirstBroken = false;
    int repairs = 0;
    bool bRobber = false;
    int robberClicks = 0;
    int stationEntries = 0;
    bool bCustomerSpeedUp = false;
    bool bCarSpeedUp = false;
    glm::vec2 station{0.5f, 0.5f};

    int32_t ParkID() const override { return nParkID; }
    void DoManualCustomerSpeedUp(bool bSpeedUp) override { bCustomerSpeedUp = bSpeedUp; }
    void DoManualCarSpeedUp(bool bSpeedUp) override { bCarSpeedUp = bSpeedUp; }
    bool IsInBrokenState() const override { return bBroken; }
    bool IsFirstBroken() const override { return bFirstBroken; }
    void EnterBrokenState(bool bBrokenNow) override {
        bBroken = bBrokenNow;
        if (!bBrokenNow)
            ++repairs;
    }
    bool IsRobberActive() const override { return bRobber; }
    void OnClickRobber() override { ++robberClicks; }
    void EnterStationCustomer() override { ++stationEntries; }
    std::optional<glm::vec2> ViewportPosOf(const engine::GameObject&) const override {
        return glm::vec2(0.25f, 0.75f);
    }
    std::optional<glm::vec2> StationViewportPos() const override { return station; }
    std::optional<glm::vec2> ShedViewportPos() const override { return glm::vec2(0.3f, 0.4f); }
    std::optional<glm::vec2> RobberViewportPos() const override { return glm::vec2(0.6f, 0.6f); }
};

// The game's form manager; the guide form exists only for the tests that say so, which may have
// the guide steps asked for only remembered instead of shown. It remembers every pop-up asked for.
class TestFormMgr final : public FormMgr {
public:
    struct Request {
        std::string strFormName;
        FormParam param;
    };
    bool bGuideForm = false;
    bool bRecordGuides = false;
    std::vector<int32_t> guidesAsked;
    std::vector<Request> popUpsAsked;
    bool HasFormGuide() const override { return bGuideForm; }
    Form* pushPopForm(std::string_view strFormName, FormParam param) override {
        popUpsAsked.push_back({std::string(strFormName), param});
        return FormMgr::pushPopForm(strFormName, std::move(param));
    }
    void ShowFormGuide(FormParam param) override {
        if (!bRecordGuides)
            return FormMgr::ShowFormGuide(std::move(param));
        guidesAsked.push_back(param.empty() ? 0 : std::any_cast<int32_t>(param.front()));
    }
};

// Advertisements that the test lets finish (or that pay at once, or that are never ready).
class FakeSdk final : public ISDKHandler {
public:
    std::vector<std::string> videos;
    std::vector<std::string> events;
    bool bReady = true;
    bool bGrantAtOnce = false;
    void Finish() {
        if (result_)
            std::exchange(result_, nullptr)(eSdkCode::SDK_Success, "");
    }
    void Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) override;
    void Event_LevelStart(int32_t) override {}
    void Event_LevelEnd(int32_t, bool) override {}
    void Event_OnUpdatePlayerLevel(int32_t) override {}
    void SaveGameData(const std::string&, SaveResult) override {}
    bool IsRewardVideoReady() const override { return bReady; }
    bool CanShowInterstitial() const override { return false; }
    void ShowRewardVideo(const std::string& strScene, ShowResult OnShowRes) override {
        videos.push_back(strScene);
        result_ = std::move(OnShowRes);
        if (bGrantAtOnce)
            Finish();
    }
    void ShowInterstitial(const std::string&, ShowResult) override {}

private:
    ShowResult result_;
};

// A headless 1080x1920 engine over the game's shipped assets with every game type registered, the
// interface root with its canvas and form manager, the trusted clock at 2024-03-10 10:00 moved only
// by AdvanceClock, a new player's record, and a fake park 1 on screen.
class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture();
    ~ScreenFixture() override;

    void Frames(int count);
    void AdvanceClock(double seconds) { clockSeconds_ += seconds; }
    GameDataMgr& data() { return GameDataMgr::Ins(); }
    // Presses the primary pointer at a screen point (pixels from the lower-left) for one frame,
    // then releases it for another.
    void Tap(glm::vec2 screen);
    // The centre of an object's rectangle on screen, in pixels from the lower-left.
    glm::vec2 CentreOf(const engine::GameObject& object);
    engine::HeadlessPlatform& platform() { return *platform_; }
    // Presses the button at a path inside a form (as a tap on it would).
    static void Press(Form& form, const std::string& path);

    testsupport::TempDir dataDir;
    std::shared_ptr<engine::HeadlessPlatform> platform_ = std::make_shared<engine::HeadlessPlatform>();
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<FakePark> park = std::make_shared<FakePark>();
    std::shared_ptr<FakeSdk> sdk = std::make_shared<FakeSdk>();
    TestFormMgr* forms = nullptr;

private:
    GameSetting savedSetting_;
    double clockSeconds_ = 0.0;
};

}  // namespace screenstest
