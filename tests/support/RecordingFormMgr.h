#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/FormMgr.h"

// Remembers every request in order and opens nothing; the top form is whatever was opened last
// (or set by hand).
class RecordingFormMgr final : public FormMgr {
public:
    struct Opening {
        std::string strFormName;
        FormParam param;
        bool bPopForm = false;
    };

    std::vector<Opening> openings;
    std::vector<std::string> tips;
    std::string topForm;
    bool bInGuide = false;  // set by ShowFormGuide, as the guide form does when it shows

    Form* pushForm(std::string_view strFormName, FormParam param) override;
    Form* pushPopForm(std::string_view strFormName, FormParam param) override;
    bool IsTopFormInStack(std::string_view strFormName) const override;
    void ShowTipsMsg(std::string_view msg, std::string_view colorHtml) override;
    // Recorded as an opening of "FormGuide"; the top form stays.
    void ShowFormGuide(FormParam param) override;
    bool IsInGuide() const override;
    bool HasFormGuide() const override { return true; }

    // How many times the form was opened, in either way.
    size_t OpenCount(std::string_view strFormName) const;
    // The arguments of the latest opening of the form; nullptr when it was never opened.
    const FormParam* LastParam(std::string_view strFormName) const;
};
