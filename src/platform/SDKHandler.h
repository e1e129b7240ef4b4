#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/ISdkBridge.h"
#include "platform/SDKMgr.h"

// The handler over an advertisement, analytics and notification bridge: whatever service stands
// behind the bridge (a phone's SDK, the desktop's own providers), the game sees the same rules.
// Readiness starts false and holds for good from the first loaded video; the reward notice alone
// pays, through the result callback of the latest show.
class SDKHandler : public ISDKHandler, public ISdkBridgeNotices {
public:
    explicit SDKHandler(std::shared_ptr<ISdkBridge> bridge);

    engine::Component* holder = nullptr;
    ShowResult OnVideoReward;
    bool bHasRewardVideo = false;

    void Init(engine::Component* monoHandler) override;
    bool IsRewardVideoReady() const override { return bHasRewardVideo; }
    bool CanShowInterstitial() const override { return true; }
    void ShowRewardVideo(const std::string& strScene, ShowResult OnShowRes) override;
    void ShowInterstitial(const std::string& strScene, ShowResult OnShowRes) override;
    void Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) override;
    void Event_LevelStart(int32_t) override {}
    void Event_LevelEnd(int32_t, bool) override {}
    void Event_OnUpdatePlayerLevel(int32_t) override {}
    void SaveGameData(const std::string& strData, SaveResult onSaveGameData) override;
    // Only an id that reads as a 32-bit whole number is scheduled; any other asks for nothing.
    void SetLocalNotification(const std::string& strID, const std::string& strTitle,
                              const std::string& strContent, engine::TimeSpan tsToNotify) override;

    void MOnRewardedVideoLoadedEvent(const std::string& arg1) override;
    void MOnRewardedVideoFailedEvent(const std::string& arg1, const std::string& arg2) override;
    void MOnRewardedVideoShownEvent(const std::string& arg1) override;
    void MOnRewardedVideoClickedEvent(const std::string& arg1) override;
    void MOnRewardedVideoClosedEvent(const std::string& arg1) override;
    void MOnRewardedVideoReceivedRewardEvent(const std::string& arg1, const std::string& arg2,
                                             float arg3) override;

protected:
    ISdkBridge& bridge() { return *bridge_; }

private:
    std::shared_ptr<ISdkBridge> bridge_;
};

// The notification id the bridge takes: the whole text read as a 32-bit integer, or nothing.
std::optional<int32_t> NotificationIdOf(const std::string& strID);
