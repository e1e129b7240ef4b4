#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/SceneSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/Form.h"
#include "ui/FormParam.h"

class FormTipMsg;

// The open forms on a stack, over one interface root ("UIRoot"). Every form class has one instance,
// made from the template "Prefabs/Form/<class name>" on its first opening and then only shown and
// hidden. Full forms replace the form below them on screen; pop-up forms lie over it. The tip
// message and the guide live outside the stack.
//
// Game code names forms by class name ("FormGetItem") or by type (pushPopForm<FormStation>()).
// Tests may install a stand-in that records the requests (SetIns); the six operations it answers
// are virtual.
class FormMgr : public SceneSingleton<FormMgr> {
public:
    static constexpr std::string_view kRootName = "UIRoot";
    static constexpr std::string_view kFormPrefix = "Form/";
    static constexpr std::string_view kTemplateFolder = "Prefabs/";

    engine::GameObject* mRoot = nullptr;
    std::vector<Form*> mFormStack;  // bottom first
    std::map<std::string, engine::GameObjectRef, std::less<>> mCacheForms;
    FormTipMsg* formTipsMsg = nullptr;
    Form* mFormGuide = nullptr;

    // The installed stand-in, else the scene's form manager on the interface root.
    static FormMgr& Ins();
    // Installs a stand-in; an empty pointer goes back to the scene's form manager.
    static void SetIns(std::shared_ptr<FormMgr> formMgr);

    // Opens the form as a full form; nullptr when it has no template or no form behaviour.
    virtual Form* pushForm(std::string_view strFormName, FormParam param);
    // Opens the form as a pop-up over the forms below (an open one is only drawn on top again).
    virtual Form* pushPopForm(std::string_view strFormName, FormParam param);
    virtual bool IsTopFormInStack(std::string_view strFormName) const;
    // Shows the floating tip above every form; colorHtml is not used.
    virtual void ShowTipsMsg(std::string_view msg, std::string_view colorHtml);
    // Shows the tutorial guide form outside the stack; param holds the step id.
    virtual void ShowFormGuide(FormParam param);
    // True while the guide form is on screen.
    virtual bool IsInGuide() const;
    // Whether this build has the guide form (made, or its template ships).
    virtual bool HasFormGuide() const;

    template <class T>
    T* pushForm(FormParam param = {}) {
        return dynamic_cast<T*>(pushForm(ClassNameOf<T>(), std::move(param)));
    }
    template <class T>
    T* pushPopForm(FormParam param = {}) {
        return dynamic_cast<T*>(pushPopForm(ClassNameOf<T>(), std::move(param)));
    }
    // Closes every form, then opens the form as a full form with no arguments.
    Form* OpenForm_Replace(std::string_view strFormName);
    // Closes the top form and shows the one below; nullptr on an empty stack.
    Form* PopForm();
    // Takes the form of that class out of the stack wherever it is, hiding it; nothing below is
    // shown again. Nothing when it is not open.
    void PopForm(std::string_view strFormName);
    // How a form closes itself: a pop-up, or a full form below the top, leaves the stack where it
    // is; the top full form is popped, so the form below shows again.
    void CloseForm(Form& form);
    Form* GetTopForm() const;
    // An open form by class name, also among the forms nested in the open ones.
    Form* GetFormFromStackByName(std::string_view strName) const;
    template <class T>
    T* GetFormFromStack() const {
        return dynamic_cast<T*>(GetFormFromStackByName(ClassNameOf<T>()));
    }
    template <class T>
    bool IsTopFormInStack() const {
        return IsTopFormInStack(ClassNameOf<T>());
    }
    // Open and its object active.
    bool IsFormActive(std::string_view strFormName) const;
    // The cached instance of "Form/<class>", made (inactive) on first use; nullptr without a
    // template or a form behaviour (a missing template is logged once by name).
    Form* GetFreeInCache(std::string_view instanceName);
    // Closes and destroys a form; one the manager did not make is only destroyed.
    void UnloadInCache(Form& form);
    // Delivers an interface event to the open forms and their nested forms, bottom first.
    void SendUIEvent(int32_t eventType, const FormParam& param);

    // The class names of the open forms, bottom first (the interface dump shows them).
    std::vector<std::string> StackNames() const;

    // Pointer input of the whole interface canvas: while it is off the canvas ignores every press.
    void SetCanvasInputEnabled(bool enabled);
    bool CanvasInputEnabled() const { return bCanvasInputEnabled; }

    template <class T>
    static std::string ClassNameOf() {
        return std::string(engine::Engine::Current().registry().NameOf(typeid(T)));
    }

protected:
    void Awake() override;

private:
    void PopFormUntilName(std::string_view strFormName);
    engine::GameObject* Root();

    bool bCanvasInputEnabled = true;
    std::set<std::string, std::less<>> missingTemplates_;
    mutable std::optional<bool> bGuideTemplate_;
};
