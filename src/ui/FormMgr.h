#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Arguments of a form opening, read by the form when it is shown.
using FormParam = std::vector<std::any>;

// The form stack as game code reaches it: forms are named by their class name ("FormGetItem").
// The run installs the real stack; until then a default that only writes the requests to the log
// answers (the headless build), and tests install one that records the requests.
class FormMgr {
public:
    virtual ~FormMgr() = default;

    static FormMgr& Ins();
    // Installs the form manager of this run; an empty pointer restores the logging default.
    static void SetIns(std::shared_ptr<FormMgr> formMgr);

    // Opens the form as a full form (it replaces the form below it on screen).
    virtual void pushForm(std::string_view strFormName, FormParam param) = 0;
    // Opens the form as a pop-up over the forms below.
    virtual void pushPopForm(std::string_view strFormName, FormParam param) = 0;
    // True when the top form of the stack is of that class.
    virtual bool IsTopFormInStack(std::string_view strFormName) const = 0;
    // Shows the floating tip message.
    virtual void ShowTipsMsg(std::string_view msg, std::string_view colorHtml) = 0;
    // Shows the tutorial guide form above everything, outside the stack; param holds the step id.
    virtual void ShowFormGuide(FormParam param) = 0;
    // True while a guide chain is on screen.
    virtual bool IsInGuide() const = 0;

    // Pointer input of the whole interface canvas: while it is off the canvas ignores every press.
    void SetCanvasInputEnabled(bool enabled) { bCanvasInputEnabled = enabled; }
    bool CanvasInputEnabled() const { return bCanvasInputEnabled; }

private:
    bool bCanvasInputEnabled = true;
};

// Writes every request to the log; no form is ever on the stack.
class LoggingFormMgr final : public FormMgr {
public:
    void pushForm(std::string_view strFormName, FormParam param) override;
    void pushPopForm(std::string_view strFormName, FormParam param) override;
    bool IsTopFormInStack(std::string_view strFormName) const override;
    void ShowTipsMsg(std::string_view msg, std::string_view colorHtml) override;
    void ShowFormGuide(FormParam param) override;
    bool IsInGuide() const override;
};
