/*
 * Stands in for the mobile SDK on the desktop: a house break replaces the rewarded video, a local
 * log takes the analytics, and return reminders go to the platform's notifications.
 * MakeDesktopSDKHandler wires it up. DesktopSDKHandler receives the game's calls and records
 * events through the bridge, while DesktopSdkBridge does the work and reports the break's progress
 * through the notices given to InitializeSdk. The settings come from a JSON asset, and bad values
 * there give a warning and leave the defaults in force.
 */
#include "platform/desktop/DesktopSdkBridge.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/ResourceStore.h"
#include "engine/text/NetFormat.h"
#include "screens/FormHouseAd.h"
#include "services/TimeHandler.h"
#include "ui/FormMgr.h"

namespace {

constexpr double kMinHouseAdSeconds = 0.5;
constexpr double kMaxHouseAdSeconds = 60.0;

void Warn(const std::string& line) {
    engine::Log::Warning(std::string(DesktopServiceSettings::kAssetPath) + ": " + line);
}

}  // namespace

DesktopServiceSettings DesktopServiceSettings::Load() {
    auto text = engine::Engine::Current().resources().LoadText(kAssetPath);
    if (!text) {
        Warn("not found; using the defaults");
        return {};
    }
    return FromJson(*text);
}

DesktopServiceSettings DesktopServiceSettings::FromJson(std::string_view text) {
    DesktopServiceSettings settings;
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so takes the same path as a wrong top-level type.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Warn("not a JSON object; using the defaults");
        return settings;
    }
    // Each key is optional and checked by itself, so one bad value does not cost the others. A
    // missing key keeps its default without a warning.
    if (auto on = json.find("analyticsLog"); on != json.end()) {
        if (on->is_boolean())
            settings.analyticsLog = on->get<bool>();
        else
            Warn("analyticsLog must be true or false");
    }
    if (auto seconds = json.find("houseAdSeconds"); seconds != json.end()) {
        if (seconds->is_number()) {
            // A number out of range is moved to the nearest limit: 90 becomes 60 and 0.1 becomes
            // 0.5, each with a warning.
            settings.houseAdSeconds =
                std::clamp(seconds->get<double>(), kMinHouseAdSeconds, kMaxHouseAdSeconds);
            if (settings.houseAdSeconds != seconds->get<double>())
                Warn("houseAdSeconds is out of range; using " + std::to_string(settings.houseAdSeconds));
        } else {
            Warn("houseAdSeconds must be a number of seconds");
        }
    }
    return settings;
}

// An empty analyticsFile means no log: analytics_ stays null, and Record and FlushAnalytics then
// do nothing.
DesktopSdkBridge::DesktopSdkBridge(engine::Engine& engine, const DesktopServiceSettings& settings,
                                   const std::filesystem::path& analyticsFile, bool showReminders)
    : settings_(settings),
      analytics_(analyticsFile.empty()
                     ? nullptr
                     : std::make_unique<AnalyticsLog>(analyticsFile, settings.analyticsMaxBytes)),
      reminder_(engine, engine.platform().OpenNotifications(engine.dispatcher())),
      showReminders_(showReminders) {}

// The form's callback may outlive the bridge. It reaches the bridge only through self_, so
// clearing the pointer here turns a late callback into a no-op.
DesktopSdkBridge::~DesktopSdkBridge() {
    *self_ = nullptr;
}

// The house break is always at hand.
void DesktopSdkBridge::InitializeSdk(ISdkBridgeNotices& notices) {
    // Only the address is kept, so the notices object must stay alive for as long as the bridge
    // may report to it.
    notices_ = &notices;
    engine::Log::Info(analytics_ ? "analytics are written to " + analytics_->file().filename().string() +
                                       " on this machine only"
                                 : std::string("analytics are switched off"));
    // Reports the ad as loaded at once, since the break has nothing to download.
    notices.MOnRewardedVideoLoadedEvent(kHouseAd);
}

bool DesktopSdkBridge::HouseAdShowing() const {
    return showing_;
}

// Opens the break and reports it as shown. Before InitializeSdk there is nobody to report to, so
// the call does nothing; if the form cannot be opened, the failed notice goes out and showing_
// stays false.
void DesktopSdkBridge::_ShowRewardedVideoAd() {
    if (notices_ == nullptr)
        return;
    auto* form = FormMgr::Ins().pushPopForm<FormHouseAd>();
    if (form == nullptr) {
        notices_->MOnRewardedVideoFailedEvent(kHouseAd, "the reward break's form cannot be opened");
        return;
    }
    // Set before the notice and before Begin, so IsRewardVideoReady already answers no while
    // either of them runs.
    showing_ = true;
    notices_->MOnRewardedVideoShownEvent(kHouseAd);
    // The callback holds a weak pointer instead of this, so the form neither keeps the bridge
    // alive nor calls one that is gone.
    std::weak_ptr<DesktopSdkBridge*> self = self_;
    form->Begin(settings_.houseAdSeconds, [self](bool earned) {
        if (auto bridge = self.lock(); bridge && *bridge)
            (*bridge)->EndHouseAd(earned);
    });
}

// The form has closed already; the reward notice comes before the closed one, as a video's does.
void DesktopSdkBridge::EndHouseAd(bool earned) {
    // Cleared before the notices, so a listener that asks during them no longer finds a break
    // showing.
    showing_ = false;
    if (notices_ == nullptr)
        return;
    // A break that ended without being earned sends the closed notice alone, so the reward depends
    // on the notice and not on the closing.
    if (earned)
        notices_->MOnRewardedVideoReceivedRewardEvent(kHouseAd, "collect", 1.0f);
    notices_->MOnRewardedVideoClosedEvent(kHouseAd);
}

void DesktopSdkBridge::_ShowInterstitialAd() {
    engine::Log::Info("no interstitials on the desktop: an interstitial gives nothing, so none is shown");
}

void DesktopSdkBridge::_CustomEvent(const std::string& key, const std::map<std::string, std::string>& lable) {
    Record(key, lable);
}

void DesktopSdkBridge::_SetLocalNotification(int32_t id, const std::string& title, const std::string& content,
                                             double delayTime) {
    // A simulated run leaves a line in the log instead of a notification on the user's desktop.
    if (!showReminders_) {
        engine::Log::Info("return reminder " + std::to_string(id) + ": a simulated run shows no reminders");
        return;
    }
    reminder_.Schedule(id, title, content, delayTime);
}

void DesktopSdkBridge::Record(const std::string& event, const std::map<std::string, std::string>& data) {
    if (analytics_)
        analytics_->Record(event, data);
}

void DesktopSdkBridge::FlushAnalytics() {
    if (analytics_)
        analytics_->Flush();
}

// The base class is initialised before the members, so it takes its copy of the pointer before
// desktop_ moves from it.
DesktopSDKHandler::DesktopSDKHandler(std::shared_ptr<DesktopSdkBridge> bridge, CoolingDown coolingDown)
    : SDKHandler(bridge), desktop_(std::move(bridge)), coolingDown_(std::move(coolingDown)) {}

// A video is offered when the base class agrees, no break is showing and the cooling-down check,
// if one was given, does not hold it back. An empty coolingDown means no waiting time.
bool DesktopSDKHandler::IsRewardVideoReady() const {
    return SDKHandler::IsRewardVideoReady() && !desktop_->HouseAdShowing() &&
           !(coolingDown_ && coolingDown_());
}

void DesktopSDKHandler::Event_GameLoading() {
    desktop_->Record("Event_GameLoading", {});
}

void DesktopSDKHandler::Event_GameEnter() {
    desktop_->Record("Event_GameEnter", {});
}

void DesktopSDKHandler::Event_LevelStart(int32_t nMissionID) {
    desktop_->Record("Event_LevelStart", {{"nMissionID", std::to_string(nMissionID)}});
}

void DesktopSDKHandler::Event_LevelEnd(int32_t nMissionID, bool bPass) {
    // Values are passed as strings because the log takes a map of strings. Level 3 passed is
    // written as {"bPass":"true","nMissionID":"3"}, in the map's key order.
    desktop_->Record("Event_LevelEnd",
                     {{"nMissionID", std::to_string(nMissionID)}, {"bPass", bPass ? "true" : "false"}});
}

void DesktopSDKHandler::Event_OnUpdatePlayerLevel(int32_t nLevel) {
    desktop_->Record("Event_OnUpdatePlayerLevel", {{"nLevel", std::to_string(nLevel)}});
}

void DesktopSDKHandler::Event_OnUserGuideStep(const std::string& strEvent) {
    desktop_->Record("Event_OnUserGuideStep", {{"strEvent", strEvent}});
}

// Records the request before passing it to the base class, so the log also holds requests whose
// strID has no notification id. Those carry "scheduled" as "false"; "true" means only that an id
// was found, and a simulated run still shows nothing.
void DesktopSDKHandler::SetLocalNotification(const std::string& strID, const std::string& strTitle,
                                             const std::string& strContent, engine::TimeSpan tsToNotify) {
    const bool scheduled = NotificationIdOf(strID).has_value();
    desktop_->Record("SetLocalNotification", {{"strID", strID},
                                              {"strTitle", strTitle},
                                              {"strContent", strContent},
                                              {"seconds", engine::Format("{0}", tsToNotify.TotalSeconds())},
                                              {"scheduled", scheduled ? "true" : "false"}});
    SDKHandler::SetLocalNotification(strID, strTitle, strContent, tsToNotify);
}

std::shared_ptr<DesktopSDKHandler> MakeDesktopSDKHandler(engine::Engine& engine,
                                                         const DesktopServiceSettings& settings,
                                                         const std::filesystem::path& analyticsFile,
                                                         bool showReminders) {
    // Stays empty when the log is switched off, which the bridge takes as no analytics, even if
    // the caller named a file.
    std::filesystem::path file;
    if (settings.analyticsLog)
        file = analyticsFile.empty() ? engine.dataDir() / "analytics.jsonl" : analyticsFile;
    auto bridge = std::make_shared<DesktopSdkBridge>(engine, settings, file, showReminders);
    return std::make_shared<DesktopSDKHandler>(std::move(bridge), [] {
        GameDataMgr& data = GameDataMgr::Ins();
        // HasPlayerData is asked first, so the click time is not read before there is player data;
        // until then nothing is cooling down. If the time is 12:00, the video is held back at
        // 11:59 and free at 12:00 exactly.
        return data.HasPlayerData() && TimeHandler::Now() < data.CommonAdCanClickTime();
    });
}
