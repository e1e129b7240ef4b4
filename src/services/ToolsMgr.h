#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GameEnums.h"
#include "config/UnitConfigDatabase.h"
#include "economy/EconomyTypes.h"
#include "engine/reactive/Subscription.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "platform/SDKMgr.h"
#include "services/Sprite.h"

namespace engine {
class Camera;
class Component;
class Transform;
}  // namespace engine

// Helpers used across the game.
class ToolsMgr {
public:
    // Calls OnComplete (when given) after fSecond seconds of game time, on the main thread. When
    // goRelate is given the call is cancelled as soon as its scene object is destroyed. Disposing the
    // returned handle cancels it; letting the handle go does not.
    static engine::WeakSubscription Timer(float fSecond, std::function<void()> OnComplete,
                                          engine::Component* goRelate = nullptr);

    // ---- Numbers and texts ---------------------------------------------------------------------
    // The amount text of gold, diamonds, income and costs: below 1000 the whole number ("999"),
    // otherwise the thousands-steps' quotient cut (not rounded) to three significant places at most,
    // followed by the unit of the unit table's row for the number of steps ("1.23K", "999.9K",
    // "12.3M"); beyond the table, the last row's unit. Not-a-number reads as "0".
    static std::string CountToKorM(double count);
    // The same over another unit table (rows in table order).
    static std::string CountToKorM(double count, const std::vector<UnitConfigData>& units);
    // fRate x 100 with at most one decimal: 0.125 -> "12.5%", 0.5 -> "50%", 0 -> "%".
    static std::string GetPercentStrFromFloat(float fRate);
    // end - start when start is earlier, else zero.
    static engine::TimeSpan getDeltaTime(engine::DateTime start, engine::DateTime end);
    // "00:00" unless start is earlier than end; else the text of the span between them.
    static std::string getDeltaTimeStr(engine::DateTime start, engine::DateTime end);
    // From the trusted current time to dtEnd.
    static std::string GetDeltaTimeStrFromNow(engine::DateTime dtEnd);
    // "59:59" below an hour, "01:00:05" below a day, else the localized "str_timestr_overday" with
    // days, hours, minutes and seconds. A negative span reads as zero.
    static std::string getTimeStrOfTimeSpan(engine::TimeSpan ts);
    // The same calendar day: same year and day of the year.
    static bool DayEquals(engine::DateTime dtVal1, engine::DateTime dtVal2);

    // ---- Values ----------------------------------------------------------------------------------
    // An index drawn with the chance weight / sum of the weights, from the engine's seeded
    // generator; 0 when every weight is 0.
    static int32_t GetTargetIndexByWeights(const std::vector<int32_t>& listWeights);
    // The same walk over a given draw r in [0, sum): the first index whose running total exceeds r.
    static int32_t IndexOfDraw(const std::vector<int32_t>& listWeights, int64_t r);
    // The icon sprite of a decoration; nullptr for a value without an icon or a missing sprite.
    static std::shared_ptr<const Sprite> GetDecorateIcon(eDecorateType decorateType);
    // Red, green and blue times 2^fIntensity; alpha 1.
    static glm::vec4 GetHDRColor(const glm::vec4& clr, float fIntensity);
    // Local z to 0, keeping x and y.
    static void SetZToZero(engine::Transform& transTarget);

    // ---- Coordinates -----------------------------------------------------------------------------
    // The interface's world point over a world point seen by a park camera (depth dropped).
    static glm::vec3 GetUIPosFromWorldPos(const engine::Camera& sceneCam, const glm::vec3& worldPos);
    // The interface's world point over a viewport point (0..1 across the screen) of a park camera.
    static glm::vec3 GetUIPosFromViewportPos(glm::vec2 viewportPos);
    // The local point of the interface root's rectangle under a screen point (pixels from the
    // lower-left), with z 0.
    static glm::vec3 GetLocalPosFromScreenPos(glm::vec2 screenPos);

    // ---- Messages and screens ------------------------------------------------------------------
    // The floating tip message, in white.
    static void ShowTips(std::string_view strTips);
    // The tip of a localization key's text.
    static void ShowTipsByKey(std::string_view strLocalizationKey);
    // The tip that explains a failure; nothing for Fail and Success.
    static void ShowResultTips(eResultType resultType);
    // The two-choice dialog (the pop-up FormDialog) with the texts given. A choice runs once and
    // closes the dialog; closing it without a choice runs OnClose instead (when given).
    static void ShowDialog(std::string_view strContent, std::string_view strChoice1,
                           std::string_view strChoice2, std::function<void()> OnChoice1,
                           std::function<void()> OnChoice2, std::function<void()> OnClose = {});
    // The same with the labels "str_ok" and "str_cancel".
    static void ShowDialog(std::string_view strContent, std::function<void()> OnChoice1,
                           std::function<void()> OnChoice2);
    // Sound 7 and the main screen's gold effect; sound 8 and its diamond effect.
    static void ShowGetGoldEff();
    static void ShowGetDiamondEff();
    // The get-item pop-up with its four arguments in this order.
    static void ShowGetItemForm(eItemType itemType, double dbCount, bool bShowx3Get,
                                bool bGetItemWhenShowForm);
    // Starts the tutorial chain at step nGuideID: at once, or after `delay` seconds during which the
    // interface ignores every press. Refused (false) while the guide is switched off, for a step
    // already shown or missing from the guide table, and while a chain is on screen or about to be.
    static bool ShowGuide(int32_t nGuideID, float delay);
    // Unlocks every function whose threshold park 1's car-count level has reached.
    static void CheckFuncUnlock();

    // ---- Advertisements ------------------------------------------------------------------------
    // Every advertisement button: shows a rewarded video placed as "ad_<subEvent>_<param>" and, once
    // the reward is earned, starts the common cool-down, runs OnReward, counts the video for the ad
    // tasks and offers the ad-task banner while its second reward is not taken. The overseas build
    // also sends the ad_click and ad_view events. An empty strEventParam reads as "normal".
    static void ShowRewardVideo(std::function<void()> OnReward, SubEventId_AD subEvent,
                                const std::string& strEventParam = "");
    // An interstitial placed as strScene, unless the ex mode runs or the account is below level 5.
    static void RandomShowInterstitial(const std::string& strScene);
};
