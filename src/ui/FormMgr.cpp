#include "ui/FormMgr.h"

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
