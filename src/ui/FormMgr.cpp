#include "ui/FormMgr.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace {

std::shared_ptr<FormMgr>& Slot() {
    static std::shared_ptr<FormMgr> formMgr = std::make_shared<LoggingFormMgr>();
    return formMgr;
}

}  // namespace

FormMgr& FormMgr::Ins() {
    return *Slot();
}

void FormMgr::SetIns(std::shared_ptr<FormMgr> formMgr) {
    Slot() = formMgr ? std::move(formMgr) : std::make_shared<LoggingFormMgr>();
}

void LoggingFormMgr::pushForm(std::string_view strFormName, FormParam param) {
    engine::Log::Info("pushForm " + std::string(strFormName) + " (" + std::to_string(param.size()) +
                      " arguments)");
}

void LoggingFormMgr::pushPopForm(std::string_view strFormName, FormParam param) {
    engine::Log::Info("pushPopForm " + std::string(strFormName) + " (" + std::to_string(param.size()) +
                      " arguments)");
}

bool LoggingFormMgr::IsTopFormInStack(std::string_view) const {
    return false;
}

void LoggingFormMgr::ShowTipsMsg(std::string_view msg, std::string_view) {
    engine::Log::Info("Tip: " + std::string(msg));
}

void LoggingFormMgr::ShowFormGuide(FormParam param) {
    engine::Log::Info("ShowFormGuide (" + std::to_string(param.size()) + " arguments)");
}

bool LoggingFormMgr::IsInGuide() const {
    return false;
}

void RecordingFormMgr::pushForm(std::string_view strFormName, FormParam param) {
    openings.push_back({std::string(strFormName), std::move(param), false});
    topForm = strFormName;
}

void RecordingFormMgr::pushPopForm(std::string_view strFormName, FormParam param) {
    openings.push_back({std::string(strFormName), std::move(param), true});
    topForm = strFormName;
}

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

const FormParam* RecordingFormMgr::LastParam(std::string_view strFormName) const {
    for (auto it = openings.rbegin(); it != openings.rend(); ++it)
        if (it->strFormName == strFormName)
            return &it->param;
    return nullptr;
}
