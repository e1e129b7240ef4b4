/*
 * Routes the game's analytics, advertisement, login, cloud save and notification calls to one
 * handler kept in Slot(). Calls go through Forward, which looks up the current handler, catches
 * what it throws and tells whether it returned normally; SaveGameData and Login turn a false into
 * a Fail report. A logging handler fills the slot from the start, so calls made before Init work
 * too. Results come back through callbacks: the continuation of a rewarded video waits in
 * PendingVideoReward() until OnRewardVideoResult sees success. The slot, the waiting reward and
 * the login callback are shared without a lock, so calls and handler reports belong on one thread.
 */
#include "platform/SDKMgr.h"

#include <array>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/NetFormat.h"
#include "services/ToolsMgr.h"

namespace {

// Indexed by the enumerator's value, so the order must match EventId_New: cost has value 2 and
// finds "cost" at index 2.
constexpr std::array<std::string_view, 6> kEventNames{"task",   "upgrade",  "cost",
                                                      "system", "ad_click", "ad_view"};

// Same order as SubEventId: upgrade_park_speed has value 3 and finds the fourth name. A new
// enumerator needs its name at the same position and a larger array size; a size raised without a
// name would yield an empty key instead of an exception.
constexpr std::array<std::string_view, 19> kSubEventNames{"task_guide_step",
                                                          "task_signin",
                                                          "upgrade_accountlvl",
                                                          "upgrade_park_speed",
                                                          "upgrade_park_income",
                                                          "upgrade_park_carcount",
                                                          "upgrade_park_station",
                                                          "upgrade_park_queue",
                                                          "upgrade_park_customer",
                                                          "upgrade_park_decorate",
                                                          "upgrade_garage_drawcar",
                                                          "Cost_BuyManager",
                                                          "Cost_BuyExMode",
                                                          "Cost_TurnTable",
                                                          "Cost_DrawCar",
                                                          "system_login_suc_auto",
                                                          "system_login_fail_auto",
                                                          "system_getclouddata_suc_auto",
                                                          "system_getclouddata_fail_auto"};

// Stands in until a platform handler is installed: writes every request to the log.
class LoggingSDKHandler final : public ISDKHandler {
public:
    void Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) override {
        std::string line = "SDK Event " + strEvent;
        // The map iterates in key order, so equal events give equal lines: event "cost" with
        // Cost_DrawCar set to "5" is logged as "SDK Event cost Cost_DrawCar=5".
        for (const auto& [key, value] : dicVal)
            line += " " + key + "=" + value;
        engine::Log::Info(line);
    }
    void Event_LevelStart(int32_t nMissionID) override {
        engine::Log::Info("SDK Event_LevelStart " + std::to_string(nMissionID));
    }
    void Event_LevelEnd(int32_t nMissionID, bool bPass) override {
        engine::Log::Info("SDK Event_LevelEnd " + std::to_string(nMissionID) + (bPass ? " pass" : " fail"));
    }
    void Event_OnUpdatePlayerLevel(int32_t nLevel) override {
        engine::Log::Info("SDK Event_OnUpdatePlayerLevel " + std::to_string(nLevel));
    }
    // The callback is left unnamed and is never called here, so a caller must not wait for a
    // result. Only the size of the record goes to the log, not its text.
    void SaveGameData(const std::string& strData, SaveResult) override {
        engine::Log::Info("SDK SaveGameData: " + std::to_string(strData.size()) +
                          " characters, no cloud service");
    }
};

// Ordered like SubEventId_AD, because ToString uses the enumerator's value as the index.
constexpr std::array<std::string_view, 11> kAdReasonNames{
    "goldx2_normal", "event_speedx2",  "event_expx2", "flybonus",        "turntable",      "drawcar_reducecd",
    "decoratelvlup", "lvlupgoldx3get", "roadrapair",  "offlinerewardx3", "signindoubleget"};

constexpr std::array<std::string_view, 3> kSdkCodeNames{"SDK_Fail", "SDK_Success", "SDK_UnKnown"};

// Accepts codes outside the enum, since a platform may report them: the cast to size_t turns -1
// into a huge index, which fails the range test and gives "SDK_UnKnown", just as 3 does.
std::string_view NameOf(eSdkCode code) {
    const auto index = static_cast<size_t>(code);
    return index < kSdkCodeNames.size() ? kSdkCodeNames[index] : "SDK_UnKnown";
}

// The continuation of the latest rewarded-video request, until its reward is granted.
std::function<void()>& PendingVideoReward() {
    static std::function<void()> reward;
    return reward;
}

void OnRewardVideoResult(eSdkCode code, const std::string& msg) {
    engine::Log::Info(engine::Format("EndShow RewardVideo code:{0} msg:{1}", std::string(NameOf(code)), msg));
    if (code != eSdkCode::SDK_Success)
        return;
    // The exchange empties the slot before the reward runs. A second success report therefore pays
    // nothing, and a reward that itself requests another video does not lose the continuation it
    // has just stored.
    if (std::function<void()> reward = std::exchange(PendingVideoReward(), nullptr))
        reward();
}

// Never holds null: it starts with the logging handler and Init swaps an empty pointer for a new
// one. Handler() relies on this when it dereferences the slot unchecked.
std::shared_ptr<ISDKHandler>& Slot() {
    static std::shared_ptr<ISDKHandler> handler = std::make_shared<LoggingSDKHandler>();
    return handler;
}

// True means only that the call returned without throwing, not that the platform did what was
// asked. Exceptions from game callbacks which the handler runs before returning are caught here as
// well, and logged under the same operation name.
template <class Call>
bool Forward(std::string_view operation, Call&& call) {
    try {
        call(SDKMgr::Handler());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SDKMgr.") + std::string(operation) + ": " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("SDKMgr.") + std::string(operation) + ": unknown error");
    }
    return false;
}

}  // namespace

// A value without a table entry throws std::out_of_range through at().
std::string_view ToString(EventId_New eventId) {
    return kEventNames.at(static_cast<size_t>(eventId));
}
std::string_view ToString(SubEventId key) {
    return kSubEventNames.at(static_cast<size_t>(key));
}
std::string_view ToString(SubEventId_AD reason) {
    return kAdReasonNames.at(static_cast<size_t>(reason));
}

void ISDKHandler::SetLocalNotification(const std::string& strID, const std::string&, const std::string&,
                                       engine::TimeSpan tsToNotify) {
    engine::Log::Info("SDK SetLocalNotification " + strID + " in " +
                      std::to_string(tsToNotify.TotalSeconds()) + " s: no notification service");
}

// Drops the callback, so no reward can come from it. With the default IsRewardVideoReady,
// SDKMgr::ShowRewardVideo stops before reaching this; a handler that reports a ready video has to
// override both.
void ISDKHandler::ShowRewardVideo(const std::string& strScene, ShowResult) {
    engine::Log::Info("SDK ShowRewardVideo " + strScene + ": no advertisement service");
}

void ISDKHandler::ShowInterstitial(const std::string& strScene, ShowResult) {
    engine::Log::Info("SDK ShowInterstitial " + strScene + ": no advertisement service");
}

void SDKMgr::Init(std::shared_ptr<ISDKHandler> sdkHandler, engine::Component* host) {
    // A reward still waiting belongs to the previous handler's video; it is dropped so that a
    // success reported later cannot pay it.
    PendingVideoReward() = nullptr;
    Slot() = sdkHandler ? std::move(sdkHandler) : std::make_shared<LoggingSDKHandler>();
    // Runs after the slot is filled, because Forward looks the handler up there. A handler that
    // throws while starting stays installed.
    Forward("Init", [&](ISDKHandler& h) { h.Init(host); });
}

void SDKMgr::Event_GameLoading() {
    Forward("Event_GameLoading", [](ISDKHandler& h) { h.Event_GameLoading(); });
}

void SDKMgr::Event_GameEnter() {
    Forward("Event_GameEnter", [](ISDKHandler& h) { h.Event_GameEnter(); });
}

void SDKMgr::Event_OnUserGuideStep(const std::string& strEvent) {
    Forward("Event_OnUserGuideStep", [&](ISDKHandler& h) { h.Event_OnUserGuideStep(strEvent); });
}

ISDKHandler& SDKMgr::Handler() {
    return *Slot();
}

void SDKMgr::Event(EventId_New eventId, SubEventId key, const std::string& strVal) {
    Event(eventId, std::string(ToString(key)), strVal);
}

void SDKMgr::Event(EventId_New eventId, const std::string& key, const std::string& strVal) {
    // The event name is looked up inside the lambda, so an exception from the lookup is logged by
    // Forward like one from the handler.
    Forward("Event", [&](ISDKHandler& h) { h.Event(std::string(ToString(eventId)), {{key, strVal}}); });
}

void SDKMgr::Event_LevelStart(int32_t nMissionID) {
    Forward("Event_LevelStart", [&](ISDKHandler& h) { h.Event_LevelStart(nMissionID); });
}

void SDKMgr::Event_LevelEnd(int32_t nMissionID, bool bPass) {
    Forward("Event_LevelEnd", [&](ISDKHandler& h) { h.Event_LevelEnd(nMissionID, bPass); });
}

void SDKMgr::Event_OnUpdatePlayerLevel(int32_t nLevel) {
    Forward("Event_OnUpdatePlayerLevel", [&](ISDKHandler& h) { h.Event_OnUpdatePlayerLevel(nLevel); });
}

// The handler takes the callback by value and gets a copy, which leaves the original usable for
// the Fail report when the call throws.
void SDKMgr::SaveGameData(const std::string& strData, ISDKHandler::SaveResult onSaveGameData) {
    if (!Forward("SaveGameData", [&](ISDKHandler& h) { h.SaveGameData(strData, onSaveGameData); }) &&
        onSaveGameData)
        onSaveGameData(eSDKResultType::Fail);
}

bool SDKMgr::IsRewardVideoReady() {
    // Stays false when the handler throws, so a failed query counts as no video.
    bool ready = false;
    Forward("IsRewardVideoReady", [&](ISDKHandler& h) { ready = h.IsRewardVideoReady(); });
    return ready;
}

void SDKMgr::ShowRewardVideo(std::function<void()> _OnReward, const std::string& strScene) {
    // Returns before touching the waiting reward, so a refused request leaves the continuation of
    // a video still showing in place.
    if (!IsRewardVideoReady()) {
        ToolsMgr::ShowTipsByKey("str_video_notready");
        return;
    }
    engine::Log::Info("BeginShow RewardVideo");
    // Stored before the handler is called, because the handler may report the result before
    // ShowRewardVideo returns.
    PendingVideoReward() = std::move(_OnReward);
    Forward("ShowRewardVideo", [&](ISDKHandler& h) { h.ShowRewardVideo(strScene, OnRewardVideoResult); });
}

void SDKMgr::ShowInterstitial(const std::string& strScene) {
    bool canShow = false;
    Forward("CanShowInterstitial", [&](ISDKHandler& h) { canShow = h.CanShowInterstitial(); });
    if (!canShow) {
        engine::Log::Info("Can Not Show Interstitial");
        return;
    }
    engine::Log::Info("BeginShow Interstitial");
    Forward("ShowInterstitial", [&](ISDKHandler& h) {
        h.ShowInterstitial(strScene, [](eSdkCode code, const std::string& msg) {
            engine::Log::Info(
                engine::Format("EndShow Interstitial code:{0} msg:{1}", std::string(NameOf(code)), msg));
        });
    });
}

void SDKMgr::Login(std::function<void(eSDKResultType)> _OnLoginSuccess) {
    // Outlives the call because the platform may answer much later. There is one callback for all
    // logins: a newer request replaces it, and a late answer to the older one goes to the newer
    // callback.
    static std::function<void(eSDKResultType)> OnLogin;
    OnLogin = std::move(_OnLoginSuccess);
    const bool asked = Forward("Login", [](ISDKHandler& h) {
        h.Login([](eSdkCode code, const std::string& msg) {
            engine::Log::Info(engine::Format("Login code:{0} msg:{1}", std::string(NameOf(code)), msg));
            // The two enums number success differently, so the code is compared and not cast:
            // SDK_Success is 1, which as eSDKResultType would read Fail. SDK_UnKnown counts as
            // Fail.
            if (OnLogin)
                OnLogin(code == eSdkCode::SDK_Success ? eSDKResultType::Success : eSDKResultType::Fail);
        });
    });
    if (!asked && OnLogin)
        OnLogin(eSDKResultType::Fail);
}

void SDKMgr::SetLocalNotification(const std::string& strID, const std::string& strTitle,
                                  const std::string& strContent, engine::TimeSpan tsToNotify) {
    Forward("SetLocalNotification",
            [&](ISDKHandler& h) { h.SetLocalNotification(strID, strTitle, strContent, tsToNotify); });
}

void SDKMgr::Flush() {
    Forward("Flush", [](ISDKHandler& h) { h.Flush(); });
}
