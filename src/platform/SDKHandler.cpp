/*
 * Passes the game's advertisement, analytics and notification requests to a bridge and turns the
 * notices that come back into state and callbacks. Init must run first, since it registers this
 * object as the listener. A loaded video sets the readiness flag, and the reward notice calls the
 * callback stored by ShowRewardVideo; the other notices are only logged.
 */
#include "platform/SDKHandler.h"

#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/NetFormat.h"

SDKHandler::SDKHandler(std::shared_ptr<ISdkBridge> bridge) : bridge_(std::move(bridge)) {}

void SDKHandler::Init(engine::Component* monoHandler) {
    holder = monoHandler;
    // The bridge gets a reference to this handler, which must therefore outlive the bridge's use
    // of it.
    bridge_->InitializeSdk(*this);
}

// The placement text is the game's own business; the service shows whatever it has loaded.
void SDKHandler::ShowRewardVideo(const std::string&, ShowResult OnShowRes) {
    // Stored before the call, so a notice that comes during it finds the new callback. The
    // callback of an earlier show is dropped.
    OnVideoReward = std::move(OnShowRes);
    bridge_->_ShowRewardedVideoAd();
}

// The result callback is not called, so a caller must not wait for it.
void SDKHandler::ShowInterstitial(const std::string&, ShowResult) {
    bridge_->_ShowInterstitialAd();
}

void SDKHandler::Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) {
    bridge_->_CustomEvent(strEvent, dicVal);
}

// Only the size is logged, and the save callback is not called.
void SDKHandler::SaveGameData(const std::string& strData, SaveResult) {
    engine::Log::Info("SDK SaveGameData: " + std::to_string(strData.size()) +
                      " characters, no cloud service behind this handler");
}

std::optional<int32_t> NotificationIdOf(const std::string& strID) {
    int32_t id = 0;
    const char* end = strID.data() + strID.size();
    auto [ptr, ec] = std::from_chars(strID.data(), end, id);
    // The number must fill the whole text: "12" gives 12, while "12a", "+12", " 12" and
    // 2147483648, which is out of range, give nothing.
    if (strID.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return id;
}

void SDKHandler::SetLocalNotification(const std::string& strID, const std::string& strTitle,
                                      const std::string& strContent, engine::TimeSpan tsToNotify) {
    if (std::optional<int32_t> id = NotificationIdOf(strID))
        bridge_->_SetLocalNotification(*id, strTitle, strContent, tsToNotify.TotalSeconds());
}

void SDKHandler::MOnRewardedVideoLoadedEvent(const std::string& arg1) {
    engine::Log::Info("广告加载成功！arg1:" + arg1);
    bHasRewardVideo = true;
}

// Readiness stays as it was, and the show's callback hears nothing of the failure.
void SDKHandler::MOnRewardedVideoFailedEvent(const std::string& arg1, const std::string&) {
    engine::Log::Info("广告加载失败！arg1:" + arg1);
}

void SDKHandler::MOnRewardedVideoShownEvent(const std::string& arg1) {
    engine::Log::Info("广告被显示！arg1:" + arg1);
}

void SDKHandler::MOnRewardedVideoClickedEvent(const std::string& arg1) {
    engine::Log::Info("广告被点击！arg1:" + arg1);
}

// Closing alone pays nothing and leaves the stored callback uncalled.
void SDKHandler::MOnRewardedVideoClosedEvent(const std::string& arg1) {
    engine::Log::Info("广告关闭！arg1:" + arg1);
}

void SDKHandler::MOnRewardedVideoReceivedRewardEvent(const std::string& arg1, const std::string& arg2,
                                                     float arg3) {
    engine::Log::Info(engine::Format("广告奖励发放！arg1:{0} arg2:{1} arg3:{2}", arg1, arg2, arg3));
    // Empty when no show has been asked for yet, or when the show was given no callback.
    if (OnVideoReward)
        OnVideoReward(eSdkCode::SDK_Success, "");
}
