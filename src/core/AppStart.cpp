/*
 * Runs the game's start-up as a chain and keeps the record saved while the app lives. Start() does
 * the synchronous steps, ending with the clock. The clock's callback loads the player record, and
 * that callback in turn loads the park and requests the reminder. Focus, pause and quit events can
 * arrive at any point of this chain, so the handlers ask HasPlayerData() before they touch the
 * record. Leaving the app stamps the time and saves; coming back begins a new session.
 */
#include "core/AppStart.h"

#include <memory>
#include <string>

#include "base/GameSetting.h"
#include "core/GameMgr.h"
#include "core/SceneList.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextureFormat.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TimeSpan.h"
#include "platform/SDKMgr.h"
#include "platform/desktop/DesktopSdkBridge.h"
#include "services/GameSoundMgr.h"
#include "services/Localization.h"
#include "services/TimeHandler.h"
#include "ui/FormMgr.h"

namespace {

constexpr int kTargetFrameRate = 60;

void Say(const std::string& line) {
    engine::Log::Info("AppStart: " + line);
}

}  // namespace

// Static, because no AppStart component exists yet when it is called. RunGame calls it after the
// balance tables have loaded and ends the run with code 1 when it returns false.
bool AppStart::Init() {
    engine::Engine& engine = engine::Engine::Current();
    engine.scenes().SetBuildList(SceneList::Load());
    Say(std::string("loading the logo scene ") + kLogoScene);
    return engine.scenes().LoadScene(kLogoScene, engine::LoadSceneMode::Single);
}

// The SDK is started before the clock because the clock's callbacks lead to OnPlayerDataReady,
// which already sends an SDK event and schedules a notification.
void AppStart::Start() {
    KeepScreenAndFrameRate();
    ProbeTextureFormats();
    StartSdk();
    StartClock();
}

// The save limits itself to one write a second and does nothing before the record exists.
void AppStart::Update() {
    GameDataMgr::Ins().SaveGameData(false);
}

void AppStart::KeepScreenAndFrameRate() {
    engine::Engine& engine = engine::Engine::Current();
    engine.SetTargetFrameRate(kTargetFrameRate);
    engine.SetScreenNeverSleeps(true);
    Say("target frame rate " + std::to_string(kTargetFrameRate) + ", screen kept awake");
}

// Only informative: a device without ASTC starts normally.
void AppStart::ProbeTextureFormats() {
    const engine::Platform& platform = engine::Engine::Current().platform();
    // The first unsupported format ends the probe, so the closing line is logged only when each
    // entry of kAstcFormats passed.
    for (engine::TextureFormat format : engine::kAstcFormats) {
        if (!platform.SupportsTextureFormat(format)) {
            engine::Log::Info("Device Not Support ASTC!");
            return;
        }
    }
    Say("every ASTC texture format is supported");
}

void AppStart::StartSdk() {
    Say("starting the platform services");
    // analyticsLog and bSimulation are read here, once per start, so they have to be set before
    // this component starts; RunGame does so through SdkRun.
    SDKMgr::Init(MakeDesktopSDKHandler(engine::Engine::Current(), DesktopServiceSettings::Load(),
                                       analyticsLog, !bSimulation),
                 &GameMgr::Ins());
    SDKMgr::Event_GameLoading();
}

// Abroad the reminder comes a day later, under a numeric id; the domestic id is not a number, so
// the request is made but no platform schedules it.
void AppStart::RequestReturnReminder() {
    const bool oversea = GameSetting::Current().bOversea;
    const std::string id = oversea ? "100" : "channelid_tolvane";
    // 1440 minutes are 24 hours; the domestic delay is one hour.
    const engine::TimeSpan delay = engine::TimeSpan::FromMinutes(oversea ? 1440 : 60);
    SDKMgr::SetLocalNotification(id, "", Localization::Get("str_notificationdesc", true), delay);
}

void AppStart::StartClock() {
    Say("starting the trusted clock");
    // The callback may come after this component is gone. The weak reference lets it end quietly
    // then, and the chain stops without loading a record. BeginGame guards its own callback the
    // same way.
    TimeHandler::Init([self = weak_from_this()] {
        if (auto alive = self.lock())
            static_cast<AppStart&>(*alive).BeginGame();
    });
}

void AppStart::BeginGame() {
    Say("the trusted clock is ready; loading the player record");
    GameDataMgr::Ins().Init([self = weak_from_this()] {
        if (auto alive = self.lock())
            static_cast<AppStart&>(*alive).OnPlayerDataReady();
    });
}

// Last link of the chain and the first place where the record may be read. The steps below depend
// on it: the newest park comes from the record, and kCurrentRoadLvl makes LoadPark take the road
// level from there too.
void AppStart::OnPlayerDataReady() {
    const PlayerData& record = GameDataMgr::Ins().GetPlayerData();
    Say("the player record is ready: account level " + std::to_string(record.nAccountLvl) + ", save " +
        std::to_string(record.lSaveVersion));
    GameSoundMgr::Ins().setBgMusic(true);
    const int32_t newest = GameDataMgr::Ins().GetNewestParkData().nId;
    Say("loading the newest park, " + std::to_string(newest));
    GameMgr::Ins().LoadPark(newest, GameMgr::kCurrentRoadLvl);
    SDKMgr::Event_GameEnter();
    RequestReturnReminder();
}

// The stamp is written at once: an app in the background may be ended without another frame, and
// after quitting nothing writes again, so a stamp kept only in memory would lose the offline reward.
void AppStart::StampOfflineAndSave() {
    GameDataMgr& data = GameDataMgr::Ins();
    if (!data.HasPlayerData())
        return;
    // The chain sets up the record only after the clock has reported ready, so with a record
    // present Now() has a started clock behind it. The stamp goes in before the save so that the
    // save contains it.
    data.SetDtOffline(TimeHandler::Now());
    data.SaveGameData(true);
}

void AppStart::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        engine::Engine::Current().SetTargetFrameRate(kTargetFrameRate);
        Say("focus gained; target frame rate " + std::to_string(kTargetFrameRate));
        // Focus can come back while the clock or the record is still being set up; there is no
        // session to begin then.
        if (GameDataMgr::Ins().HasPlayerData())
            GameDataMgr::Ins().BeginSession();
        // The reward is looked at only while FormMain is on top, so it does not interrupt another
        // form. GameMgr::ParkLoaded opens FormMain, which in this chain happens after the record
        // is ready.
        if (FormMgr::Ins().IsTopFormInStack("FormMain"))
            GameDataMgr::Ins().CheckOfflineReward();
    } else {
        Say("focus lost");
        StampOfflineAndSave();
    }
}

void AppStart::OnApplicationPause(bool paused) {
    Say(paused ? "paused" : "resumed");
    // A resume only begins the session; the check for the offline reward belongs to the focus
    // event.
    if (paused)
        StampOfflineAndSave();
    else if (GameDataMgr::Ins().HasPlayerData())
        GameDataMgr::Ins().BeginSession();
}

// RunGame sends the quit event before it calls CloudDataMgr::Finish, so the save made here comes
// ahead of the wait for the last upload.
void AppStart::OnApplicationQuit() {
    Say("the app quits");
    StampOfflineAndSave();
    SDKMgr::Flush();
}
