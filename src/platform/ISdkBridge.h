#pragma once
#include <cstdint>
#include <map>
#include <string>

// What the advertisement, analytics and notification service tells the game. Notices arrive on the
// main thread.
class ISdkBridgeNotices {
public:
    virtual ~ISdkBridgeNotices() = default;
    virtual void MOnRewardedVideoLoadedEvent(const std::string& arg1) = 0;
    virtual void MOnRewardedVideoFailedEvent(const std::string& arg1, const std::string& arg2) = 0;
    virtual void MOnRewardedVideoShownEvent(const std::string& arg1) = 0;
    virtual void MOnRewardedVideoClickedEvent(const std::string& arg1) = 0;
    virtual void MOnRewardedVideoClosedEvent(const std::string& arg1) = 0;
    // The only notice that grants a reward.
    virtual void MOnRewardedVideoReceivedRewardEvent(const std::string& arg1, const std::string& arg2,
                                                     float arg3) = 0;
};

// The service itself: every call is fire-and-forget on the main thread; outcomes come back as notices
// to the listener given to InitializeSdk. A phone's SDK, or the desktop's own providers, stand here.
class ISdkBridge {
public:
    virtual ~ISdkBridge() = default;
    // Starts the service, which begins preparing advertisements; `notices` outlives the bridge's use.
    virtual void InitializeSdk(ISdkBridgeNotices& notices) = 0;
    virtual void _ShowRewardedVideoAd() = 0;
    // Nothing comes back.
    virtual void _ShowInterstitialAd() = 0;
    virtual void _CustomEvent(const std::string& key, const std::map<std::string, std::string>& lable) = 0;
    // Shows the notification after `delayTime` seconds.
    virtual void _SetLocalNotification(int32_t id, const std::string& title, const std::string& content,
                                       double delayTime) = 0;
};
