/*
 * Keeps the open forms in a vector used as a stack, its back being the top, and opens or closes
 * them by showing and hiding reusable instances. An opening looks on the stack first and then in
 * the cache, which builds the instance from its template under the interface root. A closing takes
 * the entry off the stack before hiding the form. Stack and cache own nothing, so entries are
 * checked for destruction before use. ShowTipsMsg and ShowFormGuide draw on the same cache but
 * push nothing.
 */
#include "ui/FormMgr.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "ui/FormTipMsg.h"

namespace {

// Both carry the "Form/" prefix because GetFreeInCache takes instance names, while the push and
// pop calls take bare class names.
constexpr std::string_view kTipInstance = "Form/FormTipMsg";
constexpr std::string_view kGuideInstance = "Form/FormGuide";
constexpr float kTipLocalZ = -500.0f;

std::shared_ptr<FormMgr>& StandIn() {
    static std::shared_ptr<FormMgr> formMgr;
    return formMgr;
}

std::string InstanceName(std::string_view className) {
    return std::string(FormMgr::kFormPrefix) + std::string(className);
}

bool IsLive(const Form* form) {
    return form != nullptr && !form->destroyed();
}

// Compares the object's name, which GetFreeInCache sets with the prefix: class "FormMain" is found
// as "Form/FormMain".
bool HasInstanceName(const Form& form, std::string_view instanceName) {
    return form.gameObject().name() == instanceName;
}

}  // namespace

FormMgr& FormMgr::Ins() {
    if (StandIn())
        return *StandIn();
    return SceneSingleton<FormMgr>::Ins();
}

void FormMgr::SetIns(std::shared_ptr<FormMgr> formMgr) {
    StandIn() = std::move(formMgr);
}

// Finding the root this early matters to SetCanvasInputEnabled, which reads mRoot without
// searching for it.
void FormMgr::Awake() {
    if (!ClaimSlot())
        return;
    Root();
}

// A root that was destroyed is searched for again; a failed search leaves mRoot null, so the next
// call tries and logs once more.
engine::GameObject* FormMgr::Root() {
    if (mRoot != nullptr && !mRoot->destroyed())
        return mRoot;
    mRoot = engine::Engine::Current().scenes().FindIncludingInactive(std::string(kRootName));
    if (mRoot == nullptr)
        engine::Log::Error("there is no gameUIRoot here!");
    return mRoot;
}

Form* FormMgr::pushForm(std::string_view strFormName, FormParam param) {
    Form* form = GetFormFromStackByName(strFormName);
    if (form == nullptr) {
        form = GetFreeInCache(InstanceName(strFormName));
        if (form == nullptr)
            return nullptr;
        // A pop-up on top leaves the stack, whereas a full form is only hidden and keeps its
        // entry, so it can come back when the new form is popped.
        if (Form* top = GetTopForm()) {
            if (top->isPopForm())
                PopForm();
            else
                top->Show(false);
        }
        form->SetIsPopForm(false);
        mFormStack.push_back(form);
    }
    // A form pushed just now is already on top and this returns at once. For one lying deeper it
    // clears what is above: with A, B, C open, pushing A removes C, then B.
    PopFormUntilName(strFormName);
    form->Show(false);  // an open form closes and is shown again afresh
    // Set between hiding and showing, so OnClose still sees the old arguments and OnShow the new
    // ones.
    form->param = std::move(param);
    form->gameObject().SetAsLastSibling();
    form->Show(true);
    return form;
}

// The pop-up flag and the centring are applied only to a form coming from the cache; one already
// open keeps its kind and its place in mFormStack, and is just drawn last.
Form* FormMgr::pushPopForm(std::string_view strFormName, FormParam param) {
    Form* form = GetFormFromStackByName(strFormName);
    if (form == nullptr) {
        form = GetFreeInCache(InstanceName(strFormName));
        if (form == nullptr)
            return nullptr;
        form->SetIsPopForm(true);
        form->transform().SetLocalPosition(glm::vec3(0.0f));
        mFormStack.push_back(form);
    }
    form->gameObject().SetActive(false);  // so that its opening runs again, without OnClose
    form->param = std::move(param);
    form->Show(true);
    form->gameObject().SetAsLastSibling();
    return form;
}

// Forms removed here are hidden without showing the one beneath, unlike in PopForm. A name that
// matches no entry empties the whole stack and ends in the logged error.
void FormMgr::PopFormUntilName(std::string_view strFormName) {
    while (true) {
        if (mFormStack.empty()) {
            engine::Log::Error("#=====ERROR:FormStack is empty!======");
            return;
        }
        Form* top = mFormStack.back();
        if (IsLive(top) && top->FormClassName() == strFormName)
            return;
        mFormStack.pop_back();
        if (IsLive(top))
            top->Show(false);
    }
}

// The loop tests the stack, not PopForm's result, which is also nullptr for a destroyed entry.
// Each pop briefly shows the form below, so its OnShow and OnClose can run before it goes too.
Form* FormMgr::OpenForm_Replace(std::string_view strFormName) {
    while (!mFormStack.empty())
        PopForm();
    return pushForm(strFormName, {});
}

Form* FormMgr::PopForm() {
    if (mFormStack.empty())
        return nullptr;
    Form* top = mFormStack.back();
    mFormStack.pop_back();
    if (!IsLive(top))
        return nullptr;
    top->Show(false);
    // Under a pop-up the form below is usually still showing, and then Show(true) does nothing.
    if (Form* below = GetTopForm())
        below->Show(true);
    return top;
}

void FormMgr::PopForm(std::string_view strFormName) {
    auto found = std::find_if(mFormStack.rbegin(), mFormStack.rend(), [&](const Form* form) {
        return IsLive(form) && form->FormClassName() == strFormName;
    });
    if (found == mFormStack.rend())
        return;
    Form* form = *found;
    // A reverse iterator's base() points one element past its own, hence the step first: for B in
    // [A, B, C], found.base() is C and next(found).base() is B. The pointer was copied above
    // because erasing invalidates the iterator.
    mFormStack.erase(std::next(found).base());
    form->Show(false);
}

void FormMgr::CloseForm(Form& form) {
    if (!form.isPopForm() && GetTopForm() == &form) {
        PopForm();
        return;
    }
    PopForm(form.FormClassName());
}

Form* FormMgr::GetTopForm() const {
    if (mFormStack.empty() || !IsLive(mFormStack.back()))
        return nullptr;
    return mFormStack.back();
}

// Searches from the top down, testing a form before its nested ones. A match may be hidden, and a
// nested match has no stack entry of its own.
Form* FormMgr::GetFormFromStackByName(std::string_view strName) const {
    const std::string key = InstanceName(strName);
    for (auto it = mFormStack.rbegin(); it != mFormStack.rend(); ++it) {
        Form* form = *it;
        if (!IsLive(form))
            continue;
        if (HasInstanceName(*form, key))
            return form;
        for (Form* child : form->ChildForms())
            if (HasInstanceName(*child, key))
                return child;
    }
    return nullptr;
}

bool FormMgr::IsTopFormInStack(std::string_view strFormName) const {
    const Form* top = GetTopForm();
    return top != nullptr && top->FormClassName() == strFormName;
}

bool FormMgr::IsFormActive(std::string_view strFormName) const {
    const Form* form = GetFormFromStackByName(strFormName);
    return form != nullptr && form->gameObject().activeSelf();
}

Form* FormMgr::GetFreeInCache(std::string_view instanceName) {
    engine::GameObject* instance = nullptr;
    // The cache holds weak references, so an instance destroyed elsewhere is noticed here and its
    // entry overwritten by a new one.
    if (auto cached = mCacheForms.find(instanceName); cached != mCacheForms.end()) {
        if (auto live = cached->second.lock(); live && !live->destroyed())
            instance = live.get();
    }
    if (instance == nullptr) {
        engine::GameObject* root = Root();
        if (root == nullptr)
            return nullptr;
        std::shared_ptr<engine::Prefab> objTemplate;
        // A load that throws is logged and then handled like a missing template, since objTemplate
        // stays empty.
        try {
            objTemplate = engine::Engine::Current().resources().LoadPrefab(std::string(kTemplateFolder) +
                                                                           std::string(instanceName));
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
        if (!objTemplate) {
            if (missingTemplates_.insert(std::string(instanceName)).second)
                engine::Log::Error(std::string(instanceName) + ": no template " +
                                   std::string(kTemplateFolder) + std::string(instanceName) +
                                   "; the form cannot open");
            return nullptr;
        }
        instance = &objTemplate->Instantiate(root);
        instance->SetName(std::string(instanceName));
        mCacheForms[std::string(instanceName)] = instance->weak_from_this();
    }
    // This also switches off an instance that is on screen, without OnClose, which is why callers
    // look for an open form before asking the cache.
    instance->SetActive(false);
    return instance->GetComponent<Form>();
}

void FormMgr::UnloadInCache(Form& form) {
    const std::string key = InstanceName(form.FormClassName());
    auto cached = mCacheForms.find(key);
    if (cached == mCacheForms.end()) {
        engine::Destroy(form.gameObject());
        return;
    }
    // Must precede the destruction, so that OnClose runs on a live object and the stack keeps no
    // pointer to it.
    PopForm(form.FormClassName());
    if (auto live = cached->second.lock())
        engine::Destroy(*live);
    mCacheForms.erase(cached);
}

void FormMgr::ShowTipsMsg(std::string_view msg, std::string_view) {
    // The cache is asked only when the pointer is lost, because GetFreeInCache would deactivate a
    // tip still showing.
    if (formTipsMsg == nullptr || formTipsMsg->destroyed()) {
        formTipsMsg = dynamic_cast<FormTipMsg*>(GetFreeInCache(kTipInstance));
        if (formTipsMsg == nullptr)
            return;
        formTipsMsg->transform().SetLocalPosition({0.0f, 0.0f, kTipLocalZ});
    }
    formTipsMsg->ShowMsg(msg);
    formTipsMsg->gameObject().SetAsLastSibling();
}

void FormMgr::ShowFormGuide(FormParam param) {
    if (mFormGuide == nullptr || mFormGuide->destroyed()) {
        Form* guide = GetFreeInCache(kGuideInstance);
        if (guide == nullptr || guide->FormClassName() != "FormGuide")
            return;
        mFormGuide = guide;
    }
    // Show(true) ignores a form already shown, so without hiding it first a new step would not be
    // drawn.
    mFormGuide->Show(false);
    mFormGuide->param = std::move(param);
    mFormGuide->Show(true);
    mFormGuide->gameObject().SetAsLastSibling();
}

bool FormMgr::HasFormGuide() const {
    if (IsLive(mFormGuide))
        return true;
    // The template lookup is done once and its answer kept, whether found or not.
    if (!bGuideTemplate_)
        bGuideTemplate_ = engine::Engine::Current()
                              .resources()
                              .Locate(std::string(kTemplateFolder) + std::string(kGuideInstance), {".json"})
                              .has_value();
    return *bGuideTemplate_;
}

bool FormMgr::IsInGuide() const {
    return IsLive(mFormGuide) && mFormGuide->IsShow();
}

void FormMgr::SendUIEvent(int32_t eventType, const FormParam& param) {
    auto deliver = [&](Form& form) {
        auto& handlers = form.CtorEvent();
        if (auto handler = handlers.find(eventType); handler != handlers.end() && handler->second)
            handler->second(param);
    };
    // Handlers may open or close forms, which would invalidate iteration over mFormStack itself.
    // Forms opened meanwhile miss this event, and the check in the loop skips those destroyed by
    // an earlier handler.
    const std::vector<Form*> stack = mFormStack;
    for (Form* form : stack) {
        if (!IsLive(form))
            continue;
        deliver(*form);
        for (Form* child : form->ChildForms())
            deliver(*child);
    }
}

std::vector<std::string> FormMgr::StackNames() const {
    std::vector<std::string> names;
    for (const Form* form : mFormStack)
        if (IsLive(form))
            names.emplace_back(form->FormClassName());
    return names;
}

void FormMgr::SetCanvasInputEnabled(bool enabled) {
    // Recorded even when there is no canvas to apply it to.
    bCanvasInputEnabled = enabled;
    if (engine::Canvas* canvas = mRoot != nullptr ? mRoot->GetComponent<engine::Canvas>() : nullptr)
        canvas->inputEnabled = enabled;
}
