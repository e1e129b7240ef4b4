#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/UnitConfigDatabase.h"
#include "core/GameEnums.h"
#include "engine/reactive/Subscription.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "services/Sprite.h"

namespace engine {
class Component;
}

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
};
