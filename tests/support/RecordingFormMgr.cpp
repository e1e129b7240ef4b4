/*
 * Stands in for the game's form manager by turning each request into a record. Form requests go
 * into one list in call order, tips into another, and the query methods answer from those records
 * and two plain fields. No form is created, so callers get nullptr back from either push.
 */
#include "support/RecordingFormMgr.h"

#include <algorithm>
#include <utility>

Form* RecordingFormMgr::pushForm(std::string_view strFormName, FormParam param) {
    openings.push_back({std::string(strFormName), std::move(param), false});
    topForm = strFormName;
    return nullptr;
}

Form* RecordingFormMgr::pushPopForm(std::string_view strFormName, FormParam param) {
    openings.push_back({std::string(strFormName), std::move(param), true});
    topForm = strFormName;
    return nullptr;
}

// Compares with the single remembered name; forms opened earlier do not count.
bool RecordingFormMgr::IsTopFormInStack(std::string_view strFormName) const {
    return topForm == strFormName;
}

void RecordingFormMgr::ShowTipsMsg(std::string_view msg, std::string_view) {
    tips.emplace_back(msg);
}

void RecordingFormMgr::ShowFormGuide(FormParam param) {
    openings.push_back({"FormGuide", std::move(param), false});
    bInGuide = true;
}

bool RecordingFormMgr::IsInGuide() const {
    return bInGuide;
}

size_t RecordingFormMgr::OpenCount(std::string_view strFormName) const {
    return static_cast<size_t>(std::count_if(openings.begin(), openings.end(),
                                             [&](const Opening& o) { return o.strFormName == strFormName; }));
}

// Searches from the newest record backwards. The pointer leads into the openings vector, so it
// holds only until the next opening is recorded.
const FormParam* RecordingFormMgr::LastParam(std::string_view strFormName) const {
    for (auto it = openings.rbegin(); it != openings.rend(); ++it)
        if (it->strFormName == strFormName)
            return &it->param;
    return nullptr;
}
