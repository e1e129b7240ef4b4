/*
 * Turns numbers and times into the texts the interface shows. An amount is divided into steps of a
 * thousand, cut rather than rounded, and joined to the unit of its step. The time helpers feed one
 * another: an end time becomes a span from the trusted clock, and getTimeStrOfTimeSpan picks the
 * layout by the span's length.
 */
#include <algorithm>
#include <cmath>

#include "base/ConstHandler.h"
#include "config/ConfigDataMgr.h"
#include "engine/text/NetFormat.h"
#include "services/Localization.h"
#include "services/TimeHandler.h"
#include "services/ToolsMgr.h"

namespace {

constexpr double kThousand = 1000.0;
// Slack for the binary rounding of the divisions: 1150 / 1000 * 100 is 114.99999999999999 in
// doubles, and must still cut to 115.
constexpr double kCutTolerance = 1e-12;
constexpr std::string_view kOverDayFallback = "{0}d {1:D2}:{2:D2}:{3:D2}";

// Decimal places kept of a quotient below 1000.
int KeptDecimals(double q) {
    // 1.239 keeps two decimals and reads 1.23; 12.39 and 123.9 keep one.
    return q < 10.0 ? 2 : 1;
}

// q cut to `decimals` places; never reaches 1000 (a quotient below 1000 stays below it).
double Cut(double q, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = q * scale;
    double kept = std::floor(scaled);
    if (std::ceil(scaled) - scaled <= kCutTolerance * std::max(1.0, scaled))
        kept = std::ceil(scaled);
    // For q = 999.99 with one decimal, scaled is 9999.9 and kept is 9999, giving 999.9. The cap of
    // 9999 matters when the tolerance above lifts a value to 10000.
    return std::min(kept, kThousand * scale - 1.0) / scale;
}

// Rows are matched by ID, not by position. The result can refer into `units`, so it must not be
// kept longer than the table.
const std::string& UnitOf(const std::vector<UnitConfigData>& units, int steps) {
    static const std::string none;
    if (units.empty())
        return none;
    auto row =
        std::find_if(units.begin(), units.end(), [&](const UnitConfigData& u) { return u.ID == steps; });
    return row != units.end() ? row->unit : units.back().unit;
}

}  // namespace

std::string ToolsMgr::CountToKorM(double count) {
    return CountToKorM(count, ConfigDataMgr::Ins().getAllUnitConfigData());
}

std::string ToolsMgr::CountToKorM(double count, const std::vector<UnitConfigData>& units) {
    if (std::isnan(count))
        return "0";
    // Adding 0.0 turns the negative zero that rounding -0.3 gives into plain zero, so the text
    // carries no minus sign.
    if (count < kThousand)  // the value itself rounded: a 15-digit text of it can round up twice
        return engine::FormatValue(std::round(count) + 0.0, "F0");
    double q = count;
    int steps = 0;
    // 12345678 takes two steps to 12.345678, which is then cut to 12.3 and gets the unit with ID
    // 2.
    while (q >= kThousand && std::isfinite(q)) {
        q /= kThousand;
        ++steps;
    }
    if (!std::isfinite(q))
        q = kThousand - 0.1;  // infinity: the largest text of the last unit
    return engine::FormatValue(Cut(q, KeptDecimals(q)), "") + UnitOf(units, steps);
}

std::string ToolsMgr::GetPercentStrFromFloat(float fRate) {
    return engine::Format(ConstHandler::e, fRate * 100.0f);
}

engine::TimeSpan ToolsMgr::getDeltaTime(engine::DateTime start, engine::DateTime end) {
    return start < end ? end - start : engine::TimeSpan::Zero;
}

std::string ToolsMgr::getDeltaTimeStr(engine::DateTime start, engine::DateTime end) {
    return start < end ? getTimeStrOfTimeSpan(end - start) : "00:00";
}

std::string ToolsMgr::GetDeltaTimeStrFromNow(engine::DateTime dtEnd) {
    return getDeltaTimeStr(TimeHandler::Now(), dtEnd);
}

std::string ToolsMgr::getTimeStrOfTimeSpan(engine::TimeSpan ts) {
    ts = std::max(ts, engine::TimeSpan::Zero);
    // Three arguments mean hours, minutes and seconds; four begin with days. So 3599 s reads
    // "59:59" and 3600 s "01:00:00".
    if (ts < engine::TimeSpan(1, 0, 0))
        return engine::Format("{0:D2}:{1:D2}", ts.Minutes(), ts.Seconds());
    if (ts < engine::TimeSpan(1, 0, 0, 0))
        return engine::Format("{0:D2}:{1:D2}:{2:D2}", ts.Hours(), ts.Minutes(), ts.Seconds());
    return Localization::FormatWith("str_timestr_overday",
                                    {ts.Days(), ts.Hours(), ts.Minutes(), ts.Seconds()}, kOverDayFallback);
}

bool ToolsMgr::DayEquals(engine::DateTime dtVal1, engine::DateTime dtVal2) {
    // The day of the year repeats every year, so the year must match too.
    return dtVal1.Year() == dtVal2.Year() && dtVal1.DayOfYear() == dtVal2.DayOfYear();
}
