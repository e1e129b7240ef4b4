/*
 * Checks the tutorial's steps, which form chains through nextGuideID. CheckGuideSteps first maps
 * IDs to row indexes, then checks each step's own fields and its link, then walks the chains to
 * find loops, and last makes sure that the known starting steps exist. The walk shares one state
 * entry per step across its calls, so a step is followed only once however many chains lead to it.
 */
#include <map>

#include "config/validation/ContentChecks.h"

namespace {

using Guides = GuideConfigDatabase;

// A step that must exist because something outside the table starts a chain with it. `trigger`
// completes the message "... the tutorial started by".
struct ChainStart {
    int32_t id;
    const char* trigger;
};
constexpr ChainStart kChainStarts[] = {
    {101, "the main screen's first redraw"},    {201, "the first car's first round"},
    {301, "the garage button's unlock"},        {401, "the first event button"},
    {501, "the station button's unlock"},       {601, "the double-gold and lucky-wheel buttons' unlock"},
    {701, "the first account level-up"},        {801, "the first robber"},
    {901, "the first road breakdown"},          {1001, "the map button's unlock"},
    {1101, "the manager and ex modes' unlock"},
};

void CheckStepFields(const GuideConfigData& step, size_t index, TableReport& report) {
    if (step.guideObjPath.empty()) {
        report.AtRecord<Guides>(index, "guideObjPath",
                                "empty; the target is read from the first element (\"0\": none)");
    }
    if (step.guideObjPos.empty()) {
        report.AtRecord<Guides>(index, "guideObjPos",
                                "empty; the pointing finger is read from the first value (-1: none)");
    }
    // The text fields matter only when the step shows its panel, so they may stay empty for other
    // values of needTxt.
    if (step.needTxt == 1 && step.txtPos.empty()) {
        report.AtRecord<Guides>(index, "txtPos", "empty, but the step shows its text panel (needTxt 1)");
    }
    if (step.needTxt == 1 && step.strIndex.empty()) {
        report.AtRecord<Guides>(index, "strIndex", "empty, but the step shows its text panel (needTxt 1)");
    }
    // An empty list is accepted as a step without a sliding finger; a list of any other length
    // than four is reported.
    if (!step.moveFingerPos.empty() && step.moveFingerPos.size() != 4) {
        report.AtRecord<Guides>(
            index, "moveFingerPos",
            ListText(step.moveFingerPos) +
                ": the sliding finger takes four values (x0, y0, x1, y1) and is not shown otherwise");
    }
    if (step.leftRightMask < 0 || step.leftRightMask > 2) {
        report.AtRecord<Guides>(
            index, "leftRightMask",
            std::to_string(step.leftRightMask) + ": 1 is the left mask, 2 the right, 0 neither");
    }
    if (step.timerToNext < 0)
        report.AtRecord<Guides>(index, "timerToNext", "negative wait");
}

// Follows nextGuideID from `start`; reports the step that leads back into the chain.
void CheckChainEnds(const std::vector<GuideConfigData>& steps, const std::map<int32_t, size_t>& byId,
                    size_t start, std::vector<int>& state, TableReport& report) {
    // kUnvisited must stay 0, the value the caller fills `state` with. kOnPath marks steps of the
    // current walk, kDone those of earlier walks.
    enum { kUnvisited, kOnPath, kDone };
    std::vector<size_t> path;
    size_t current = start;
    // Also ends when the chain runs into a step that an earlier walk finished, since the rest has
    // been followed already.
    while (state[current] == kUnvisited) {
        state[current] = kOnPath;
        path.push_back(current);
        auto next = byId.find(steps[current].nextGuideID);
        // ID 0 means the chain ends here. An ID that is not in the table ends the walk without a
        // finding, because CheckGuideSteps reports it.
        if (steps[current].nextGuideID == 0 || next == byId.end())
            break;
        // Only a step of this same walk proves a loop. For 101 -> 102 -> 103 -> 102, the walk is
        // at 103 when it finds 102 on its path, so the finding is placed on step 103.
        if (state[next->second] == kOnPath) {
            report.AtRecord<Guides>(current, "nextGuideID",
                                    "step " + std::to_string(steps[current].ID) + " leads back to step " +
                                        std::to_string(steps[next->second].ID) +
                                        "; the tutorial would never end");
            break;
        }
        current = next->second;
    }
    // Without this, a later walk that joins this chain would find its steps still marked as on the
    // path and report a loop that does not exist.
    for (size_t index : path)
        state[index] = kDone;
}

}  // namespace

void CheckGuideSteps(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<GuideConfigData>& steps = registry.getAllGuideConfigData();
    std::map<int32_t, size_t> byId;
    // emplace keeps the first entry, so when an ID is repeated, links lead to its first row.
    for (size_t i = 0; i < steps.size(); ++i)
        byId.emplace(steps[i].ID, i);
    for (size_t i = 0; i < steps.size(); ++i) {
        CheckStepFields(steps[i], i, report);
        int32_t next = steps[i].nextGuideID;
        if (next != 0 && !byId.contains(next)) {
            report.AtRecord<Guides>(i, "nextGuideID",
                                    "step " + std::to_string(next) + " is not in the table");
        }
    }
    std::vector<int> state(steps.size(), 0);
    // Starting from every row also finds loops that none of the known starting steps leads to.
    for (size_t i = 0; i < steps.size(); ++i)
        CheckChainEnds(steps, byId, i, state, report);
    for (const ChainStart& start : kChainStarts) {
        if (byId.contains(start.id))
            continue;
        report.AtTable<Guides>("no step " + std::to_string(start.id) +
                               ", the first step of the tutorial started by " + start.trigger);
    }
}
