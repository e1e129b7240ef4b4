#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ISdkBridge.h"
#include "platform/SDKHandler.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/ReturnReminder.h"

namespace engine {
class Engine;
}

// How the desktop's stand-ins for the phone's services behave ("Settings/DesktopServices").
struct DesktopServiceSettings {
    static constexpr const char* kAssetPath = "Settings/DesktopServices";
    bool analyticsLog = true;     // write analytics.jsonl at all
    double houseAdSeconds = 5.0;  // the countdown of a reward break (0.5 to 60 s)
    uintmax_t analyticsMaxBytes = AnalyticsLog::kDefaultMaxBytes;

    // The shipped settings; a missing or damaged file keeps the defaults, with a warning.
    static DesktopServiceSettings Load();
    // A value of the wrong kind keeps its default and a time out of range is brought into it, each
    // with a warning.
    static DesktopServiceSettings FromJson(std::string_view text);
};

// The desktop's (and the headless build's) answer to the phone's services, all of them ours and
// none leaving the machine: the house reward break for rewarded videos, no interstitials, analytics
// as JSON lines in a local file, the return reminder through the desktop's notification service.
class DesktopSdkBridge final : public ISdkBridge {
public:
    static constexpr const char* kHouseAd = "house";

    // `analyticsFile` empty: no analytics are written. Without `showReminders` reminders are only
    // logged.
    DesktopSdkBridge(engine::Engine& engine, const DesktopServiceSettings& settings,
                     const std::filesystem::path& analyticsFile, bool showReminders = true);
    ~DesktopSdkBridge() override;

    void InitializeSdk(ISdkBridgeNotices& notices) override;
    void _ShowRewardedVideoAd() override;
    void _ShowInterstitialAd() override;
    void _CustomEvent(const std::string& key, const std::map<std::string, std::string>& lable) override;
    void _SetLocalNotification(int32_t id, const std::string& title, const std::string& content,
                               double delayTime) override;

    // One analytics line for what the bridge's calls do not carry (start-up, levels, the reminder).
    void Record(const std::string& event, const std::map<std::string, std::string>& data);
    void FlushAnalytics();
    bool HouseAdShowing() const;
    ReturnReminder& reminder() { return reminder_; }

private:
    void EndHouseAd(bool earned);

    DesktopServiceSettings settings_;
    std::unique_ptr<AnalyticsLog> analytics_;
    ReturnReminder reminder_;
    ISdkBridgeNotices* notices_ = nullptr;
    // Lets a break that ends after the bridge has gone find nobody to tell.
    std::shared_ptr<DesktopSdkBridge*> self_ = std::make_shared<DesktopSdkBridge*>(this);
    bool showing_ = false;
    bool showReminders_ = true;
};

// The handler of the desktop: the common rules over the desktop bridge, with every start-up,
// level and guide event and every reminder request written to the analytics too. A reward break is
// not offered while the common advertisement cool-down runs or another break is on screen.
class DesktopSDKHandler final : public SDKHandler {
public:
    using CoolingDown = std::function<bool()>;
    DesktopSDKHandler(std::shared_ptr<DesktopSdkBridge> bridge, CoolingDown coolingDown);

    bool IsRewardVideoReady() const override;
    void Event_GameLoading() override;
    void Event_GameEnter() override;
    void Event_LevelStart(int32_t nMissionID) override;
    void Event_LevelEnd(int32_t nMissionID, bool bPass) override;
    void Event_OnUpdatePlayerLevel(int32_t nLevel) override;
    void Event_OnUserGuideStep(const std::string& strEvent) override;
    void SetLocalNotification(const std::string& strID, const std::string& strTitle,
                              const std::string& strContent, engine::TimeSpan tsToNotify) override;
    void Flush() override { desktop_->FlushAnalytics(); }

    DesktopSdkBridge& desktop() { return *desktop_; }

private:
    std::shared_ptr<DesktopSdkBridge> desktop_;
    CoolingDown coolingDown_;
};

// The desktop handler of a run: analytics in `analyticsFile` (empty: <data dir>/analytics.jsonl)
// unless the settings switch them off; the cool-down is the player's common advertisement cool-down.
std::shared_ptr<DesktopSDKHandler> MakeDesktopSDKHandler(engine::Engine& engine,
                                                         const DesktopServiceSettings& settings,
                                                         const std::filesystem::path& analyticsFile,
                                                         bool showReminders = true);
