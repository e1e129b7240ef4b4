#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {
class Component;
}

// Analytics event names; the enumerator's name is the name the SDK receives.
enum class EventId_New : int32_t { task, upgrade, cost, system, ad_click, ad_view };

// Keys of the analytics events; the enumerator's name is the key the SDK receives.
enum class SubEventId : int32_t {
    task_guide_step,
    task_signin,
    upgrade_accountlvl,
    upgrade_park_speed,
    upgrade_park_income,
    upgrade_park_carcount,
    upgrade_park_station,
    upgrade_park_queue,
    upgrade_park_customer,
    upgrade_park_decorate,
    upgrade_garage_drawcar,
    Cost_BuyManager,
    Cost_BuyExMode,
    Cost_TurnTable,
    Cost_DrawCar,
    system_login_suc_auto,
    system_login_fail_auto,
    system_getclouddata_suc_auto,
    system_getclouddata_fail_auto,
};

// Result given to game code (note: success is 0 here).
enum class eSDKResultType : int32_t { Success = 0, Fail = 1 };

// Result code of the platform side (note: success is 1 here).
enum class eSdkCode : int32_t { SDK_Fail = 0, SDK_Success = 1, SDK_UnKnown = 2 };

// Why a rewarded video is shown; the enumerator's name is part of the ad events and placements.
enum class SubEventId_AD : int32_t {
    goldx2_normal,
    event_speedx2,
    event_expx2,
    flybonus,
    turntable,
    drawcar_reducecd,
    decoratelvlup,
    lvlupgoldx3get,
    roadrapair,
    offlinerewardx3,
    signindoubleget,
};

std::string_view ToString(EventId_New eventId);
std::string_view ToString(SubEventId key);
std::string_view ToString(SubEventId_AD reason);

// The platform side of the SDK. The default handler only writes what it is asked to the log.
class ISDKHandler {
public:
    using SaveResult = std::function<void(eSDKResultType)>;
    using ShowResult = std::function<void(eSdkCode, const std::string&)>;

    virtual ~ISDKHandler() = default;
    // Starts the platform's services; `monoHandler` is the world controller, which lives as long as
    // the game.
    virtual void Init(engine::Component* monoHandler) { (void)monoHandler; }
    virtual void Event_GameLoading() {}
    virtual void Event_GameEnter() {}
    virtual void Event_OnUserGuideStep(const std::string& strEvent) { (void)strEvent; }
    // Signs in to the platform account; OnLoginRes reports the result (if ever).
    virtual void Login(ShowResult OnLoginRes) { (void)OnLoginRes; }
    // Asks for one notification `tsToNotify` from now. `strTitle` may be empty: no title.
    virtual void SetLocalNotification(const std::string& strID, const std::string& strTitle,
                                      const std::string& strContent, engine::TimeSpan tsToNotify);
    // Writes out what the platform keeps buffered (the app quits).
    virtual void Flush() {}
    virtual void Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) = 0;
    virtual void Event_LevelStart(int32_t nMissionID) = 0;
    virtual void Event_LevelEnd(int32_t nMissionID, bool bPass) = 0;
    virtual void Event_OnUpdatePlayerLevel(int32_t nLevel) = 0;
    // Uploads the record's JSON text to the account's cloud copy; reports the result (if ever).
    virtual void SaveGameData(const std::string& strData, SaveResult onSaveGameData) = 0;

    // Advertisements. A platform without an advertisement service never has a video ready and
    // refuses interstitials.
    virtual bool IsRewardVideoReady() const { return false; }
    virtual bool CanShowInterstitial() const { return false; }
    // Shows a rewarded video; OnShowRes gets SDK_Success once the player has earned the reward.
    virtual void ShowRewardVideo(const std::string& strScene, ShowResult OnShowRes);
    virtual void ShowInterstitial(const std::string& strScene, ShowResult OnShowRes);
};

// The one entry through which the game reaches the SDK. Every call is forwarded to the handler; an
// exception of the handler is written to the log and never reaches game code.
class SDKMgr {
public:
    // Whether the player is signed in to the platform account.
    static inline bool bLogin = false;

    // Installs the platform handler and starts it with `host`, the world controller; an empty
    // pointer restores the logging default.
    static void Init(std::shared_ptr<ISDKHandler> sdkHandler, engine::Component* host = nullptr);
    static ISDKHandler& Handler();

    static void Event_GameLoading();
    static void Event_GameEnter();
    static void Event_OnUserGuideStep(const std::string& strEvent);

    static void Event(EventId_New eventId, SubEventId key, const std::string& strVal);
    static void Event(EventId_New eventId, const std::string& key, const std::string& strVal);
    static void Event_LevelStart(int32_t nMissionID);
    static void Event_LevelEnd(int32_t nMissionID, bool bPass);
    static void Event_OnUpdatePlayerLevel(int32_t nLevel);
    // A handler that throws reports Fail.
    static void SaveGameData(const std::string& strData, ISDKHandler::SaveResult onSaveGameData);

    static bool IsRewardVideoReady();
    // Without a ready video: the tip "str_video_notready" and nothing else. Otherwise shows one and
    // runs _OnReward once when the player has earned the reward; a newer request replaces the
    // continuation of one still showing.
    static void ShowRewardVideo(std::function<void()> _OnReward, const std::string& strScene);
    // Shows an interstitial when the platform can; nothing is called back.
    static void ShowInterstitial(const std::string& strScene);

    // Signs in; `_OnLoginSuccess` gets Success for the platform's success and Fail for anything else,
    // a handler that throws included.
    static void Login(std::function<void(eSDKResultType)> _OnLoginSuccess);
    // The return reminder: one notification `tsToNotify` from now.
    static void SetLocalNotification(const std::string& strID, const std::string& strTitle,
                                     const std::string& strContent, engine::TimeSpan tsToNotify);
    static void Flush();
};
