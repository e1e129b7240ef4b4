/*
 * Checks the account-level, global-settings, event-button, sound, wheel and unit tables and adds
 * what breaks a rule to a TableReport. The functions outside the namespace each fetch one table
 * from the registry and can run in any order. The global settings are the involved case: the table
 * must have exactly one row, the lengths of its arrays are checked first, and the helpers that
 * read fixed elements then return quietly if the length is wrong. Several messages spell out
 * limits that are also held in the constants, so the two must be changed together.
 */
#include <set>

#include "config/validation/ContentChecks.h"

namespace {

using AccountLevels = AccountLvlConfigDatabase;
using EventButtons = EventBtnConfigDatabase;
using Globals = GlobalConfigDatabase;
using Sounds = SoundConfigDatabase;
using Sectors = TurnTableConfigDatabase;
using Units = UnitConfigDatabase;

// CheckSounds requires the ids from 1 up to this number; its message names the 13 as text.
constexpr int32_t kSoundCount = 13;
constexpr size_t kWheelSectors = 6;
// Together with kLastWheelItem this bounds the accepted reward types, both ends included. It is
// also the one type whose rewardCount is not checked.
constexpr int32_t kGoldItem = 0;
constexpr int32_t kLastWheelItem = 4;  // BonusExp; cars and roads pay nothing on the wheel

// The first rows of the event-button table and the offer each one is.
constexpr const char* kEventTypeNames[] = {"", "Speedx2", "Expx2"};
// Event numbers start at 1 and index kEventTypeNames directly, with entry 0 as a filler. Raising
// this number needs a further name there, or CheckEventButtons would read past the end of the
// array.
constexpr int32_t kEventTypes = 2;

// Reports lists that are too long as well as too short. The record index is always 0 because
// CheckGlobalSettings goes on only with a single row.
void CheckArrayLength(const std::string& field, size_t actual, size_t expected, const std::string& meaning,
                      TableReport& report) {
    if (actual == expected)
        return;
    report.AtRecord<Globals>(
        0, field,
        std::to_string(actual) + " elements; " + std::to_string(expected) + " are needed (" + meaning + ")");
}

// One row of the list in CheckSettingValues. The value is held as a double so that whole and
// fractional settings can share one test.
struct Setting {
    // Also the key for finding the column, so it has to be spelled like the member of
    // GlobalConfigData.
    const char* field;
    double value;
    // Chooses the lower limit: 0 passes for adCommonCD and the two free-times settings, while the
    // others must be above 0.
    bool zeroAllowed;
};

void CheckSettingValues(const GlobalConfigData& global, TableReport& report) {
    const Setting settings[] = {
        {"goldx2Sec", double(global.goldx2Sec), false},
        {"adCommonCD", double(global.adCommonCD), true},
        {"carBaseGetExp", double(global.carBaseGetExp), false},
        {"flyBonusGoldRate", global.flyBonusGoldRate, false},
        {"turnTableGoldRate", global.turnTableGoldRate, false},
        {"lvlupGetGoldRate", global.lvlupGetGoldRate, false},
        {"offlineRewardMaxMin", global.offlineRewardMaxMin, false},
        {"roadBrokenIntervalSec", global.roadBrokenIntervalSec, false},
        {"roadBrokenTimeSec", global.roadBrokenTimeSec, false},
        {"garageDrawCarMin", double(global.garageDrawCarMin), false},
        {"garageAdReduceMin", double(global.garageAdReduceMin), false},
        {"turnTableFreeTimes", double(global.turnTableFreeTimes), true},
        {"garageFreeTimes", double(global.garageFreeTimes), true},
        {"managerCostDiamond", double(global.managerCostDiamond), false},
        {"managerAddMin", double(global.managerAddMin), false},
        {"exmodeCostDiamond", double(global.exmodeCostDiamond), false},
        {"exmodeAddMin", double(global.exmodeAddMin), false},
    };
    for (const Setting& setting : settings) {
        // Both comparisons are false for a NaN, so such a value is reported whichever limit
        // applies.
        bool fits = setting.zeroAllowed ? setting.value >= 0 : setting.value > 0;
        if (fits)
            continue;
        report.AtRecord<Globals>(0, setting.field,
                                 NumberText(setting.value) + "; the setting is " +
                                     (setting.zeroAllowed ? "0 or more" : "positive"));
    }
    for (auto [field, chance] :
         {std::pair("eventBtnProb", global.eventBtnProb), std::pair("flyBonusProb", global.flyBonusProb)}) {
        // The upper end is included and the lower is not: 1 passes, 0 and 1.5 are reported.
        if (chance > 0 && chance <= 1)
            continue;
        report.AtRecord<Globals>(0, field,
                                 NumberText(chance) + "; a chance per frame lies above 0 and at most 1");
    }
}

// Zero is allowed. The message shows the whole list and not the element, so {-1, 5, -2} gives the
// same problem twice.
void CheckIntervals(const std::string& field, const std::vector<float>& values, TableReport& report) {
    for (float value : values) {
        if (value < 0)
            report.AtRecord<Globals>(0, field, ListText(values) + ": an interval is not negative");
    }
}

void CheckAdTasks(const std::vector<int32_t>& tasks, TableReport& report) {
    // Protects the element reads below. CheckArrayLength has already reported the wrong length, so
    // nothing is added here.
    if (tasks.size() != 4)
        return;
    // Elements 0 and 2 are the video counts of tasks 1 and 2, elements 1 and 3 their diamonds.
    if (tasks[0] < 1 || tasks[2] < 1 || tasks[1] < 1 || tasks[3] < 1) {
        report.AtRecord<Globals>(0, "adTaskInfo",
                                 ListText(tasks) + ": both tasks need at least one video and pay diamonds");
    }
    // For {5, 10, 3, 20} task 1 asks for 5 videos while the count ends at 3, so it is reported.
    // Equal counts pass.
    if (tasks[0] > tasks[2]) {
        report.AtRecord<Globals>(0, "adTaskInfo",
                                 ListText(tasks) +
                                     ": task 1 needs more videos than the day's count can reach (" +
                                     std::to_string(tasks[2]) + ", the videos of task 2)");
    }
}

void CheckSigninRewards(const std::vector<int32_t>& rewards, TableReport& report) {
    // As with the ad tasks, a wrong length is reported by CheckArrayLength and only has to be kept
    // away from the indexing here.
    if (rewards.size() != 7)
        return;
    // Days count from 1 and elements from 0, so day 3 reads rewards[2]. Days 2, 5 and 7 are left
    // out, and any number passes for them.
    for (size_t day : {1u, 3u, 4u, 6u}) {
        if (rewards[day - 1] > 0)
            continue;
        report.AtRecord<Globals>(0, "signinRewardCount",
                                 ListText(rewards) + ": day " + std::to_string(day) + " pays no diamonds");
    }
}

// An empty list and an empty name within a list are separate problems; the loop has nothing to do
// in the first case.
void CheckDefaultCars(const std::vector<std::string>& templates, TableReport& report) {
    if (templates.empty()) {
        report.AtRecord<Globals>(0, "defaultCarTemplate",
                                 "empty; a car slot that no owned car fills takes one of these looks");
    }
    for (const std::string& name : templates) {
        if (name.empty())
            report.AtRecord<Globals>(0, "defaultCarTemplate", "a template name is empty");
    }
}

}  // namespace

void CheckAccountLevels(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<AccountLvlConfigData>& levels = registry.getAllAccountLvlConfigData();
    if (levels.empty())
        report.AtTable<AccountLevels>("no rows; every account level costs the last row's experience");
    for (size_t i = 0; i < levels.size(); ++i) {
        // Zero, negative and NaN costs all fail this test and are reported, each with its own row.
        if (levels[i].lvlupCostExp > 0)
            continue;
        report.AtRecord<AccountLevels>(
            i, "lvlupCostExp",
            NumberText(levels[i].lvlupCostExp) +
                "; a level that costs no experience could be raised at once, without end");
    }
}

void CheckGlobalSettings(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<GlobalConfigData>& rows = registry.getAllGlobalConfigData();
    // Nothing below makes sense without exactly one row: front() must not be called on an empty
    // table, and the helpers report against record 0.
    if (rows.size() != 1) {
        report.AtTable<Globals>(std::to_string(rows.size()) +
                                " rows; the game reads its settings from exactly one row");
        return;
    }
    const GlobalConfigData& global = rows.front();
    CheckArrayLength("eventBtnIntervalSec", global.eventBtnIntervalSec.size(), 2,
                     "after a free or lapsed offer, after one taken with an advertisement", report);
    CheckArrayLength("flyBonusIntervalSec", global.flyBonusIntervalSec.size(), 2,
                     "after a bonus that flew away, after one that was clicked", report);
    CheckArrayLength("adTaskInfo", global.adTaskInfo.size(), 4,
                     "videos and diamonds of ad task 1, videos and diamonds of ad task 2", report);
    CheckArrayLength("signinRewardCount", global.signinRewardCount.size(), 7,
                     "diamonds of sign-in days 1 to 7", report);
    CheckIntervals("eventBtnIntervalSec", global.eventBtnIntervalSec, report);
    // CheckIntervals takes a vector of float, so this list is copied, element by element, into
    // one.
    std::vector<float> flyIntervals(global.flyBonusIntervalSec.begin(), global.flyBonusIntervalSec.end());
    CheckIntervals("flyBonusIntervalSec", flyIntervals, report);
    CheckAdTasks(global.adTaskInfo, report);
    CheckSigninRewards(global.signinRewardCount, report);
    CheckDefaultCars(global.defaultCarTemplate, report);
    CheckSettingValues(global, report);
}

void CheckEventButtons(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<EventBtnConfigData>& buttons = registry.getAllEventBtnConfigData();
    // Wider than the weights themselves, so adding up many large ones cannot overflow.
    int64_t weights = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const EventBtnConfigData& button = buttons[i];
        // Negative weights count as 0, or they could cancel positive ones: 5 and -5 add up to 5
        // here, not to 0, so the table is not taken for one without weights.
        weights += std::max(button.weight, 0);
        // The range is tested first, so a row gets at most one EventType problem. The order
        // matters only for the first two rows, which must be types 1 and 2; from the third row on
        // either type will do.
        if (button.EventType < 1 || button.EventType > kEventTypes) {
            report.AtRecord<EventButtons>(
                i, "EventType", std::to_string(button.EventType) + " is not an event (1 Speedx2, 2 Expx2)");
        } else if (i < kEventTypes && button.EventType != static_cast<int32_t>(i) + 1) {
            report.AtRecord<EventButtons>(
                i, "EventType",
                "the row with ID " + std::to_string(i + 1) + " is the " + kEventTypeNames[i + 1] +
                    " button (EventType " + std::to_string(i + 1) +
                    "); an offer of a given event takes the row whose ID is its number");
        }
        if (button.btnShowSec <= 0)
            report.AtRecord<EventButtons>(i, "btnShowSec", "the offer is shown for no time");
        if (button.EffSec <= 0)
            report.AtRecord<EventButtons>(i, "EffSec", "a use adds no time");
        if (button.weight < 0)
            report.AtRecord<EventButtons>(i, "weight", "negative weight");
        if (button.btnIconRes.empty())
            report.AtRecord<EventButtons>(i, "btnIconRes", "the icon name is empty");
    }
    if (buttons.size() < static_cast<size_t>(kEventTypes)) {
        report.AtTable<EventButtons>(std::to_string(buttons.size()) +
                                     " rows; the buttons with ID 1 (Speedx2) and 2 (Expx2) are needed");
    }
    // An empty table is left out because the row count above has already reported it.
    if (!buttons.empty() && weights == 0)
        report.AtTable<EventButtons>("every weight is 0; random offers need a weight");
}

void CheckSounds(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<SoundConfigData>& sounds = registry.getAllSoundConfigData();
    std::set<int32_t> ids;
    for (size_t i = 0; i < sounds.size(); ++i) {
        ids.insert(sounds[i].ID);
        if (sounds[i].SoundName.empty())
            report.AtRecord<Sounds>(i, "SoundName", "the clip name is empty");
        // The range test is negated as a whole so that a NaN volume is reported as well.
        if (!(sounds[i].volume >= 0 && sounds[i].volume <= 1)) {
            report.AtRecord<Sounds>(i, "volume",
                                    NumberText(sounds[i].volume) + "; a volume lies from 0 to 1");
        }
    }
    // Looks only for gaps from 1 to 13; ids outside that range are not reported.
    for (int32_t id = 1; id <= kSoundCount; ++id) {
        if (!ids.contains(id))
            report.AtTable<Sounds>("no sound " + std::to_string(id) + "; the game plays sounds 1 to 13");
    }
}

void CheckTurnTable(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<TurnTableConfigData>& sectors = registry.getAllTurnTableConfigData();
    // Does not return: the rows that exist are still checked.
    if (sectors.size() != kWheelSectors) {
        report.AtTable<Sectors>(std::to_string(sectors.size()) +
                                " rows; the wheel has six sectors, one row each");
    }
    for (size_t i = 0; i < sectors.size(); ++i) {
        const TurnTableConfigData& sector = sectors[i];
        // A type outside the range gets no second report about its count. Inside it, type 1 with a
        // count of 0 is reported, while type 0 with a count of 0 passes.
        if (sector.rewardType < kGoldItem || sector.rewardType > kLastWheelItem) {
            report.AtRecord<Sectors>(
                i, "rewardType",
                std::to_string(sector.rewardType) +
                    ": a wheel prize is gold, diamonds or a boost (0 to 4); others pay nothing");
        } else if (sector.rewardType != kGoldItem && sector.rewardCount <= 0) {
            report.AtRecord<Sectors>(i, "rewardCount", "the prize pays nothing");
        }
    }
}

void CheckUnits(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<UnitConfigData>& units = registry.getAllUnitConfigData();
    if (units.empty())
        report.AtTable<Units>("no rows; amounts of 1000 and more are written with these units");
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].unit.empty())
            report.AtRecord<Units>(i, "unit", "the unit text is empty");
    }
}
