#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/ClickHandlers.h"
#include "ui/DirtyNode.h"
#include "ui/FormParam.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

// How a form's panel enters and leaves.
enum class eFormOpenAnim : int32_t { None = 0, Scale = 1, Move = 2 };

// Base of every screen and dialog. A form is built once from its template under the interface root
// and then only shown and hidden; it redraws itself completely in OnReset every time it is shown.
class Form : public DirtyNode, public engine::ClickHandlers {
public:
    using UIEvent = std::function<void(const FormParam&)>;

    static constexpr float kMoveAnimTime = 0.38f;
    static constexpr float kScaleOpenTime = 0.3f;
    static constexpr float kScaleCloseTime = 0.2f;
    static constexpr float kPanelOffscreenY = 1800.0f;
    static constexpr float kPanelSmallScale = 0.8f;
    static constexpr float kBackdropAlpha = 0.5f;
    static constexpr float kBackdropFadeOutDelay = 0.1f;
    static constexpr int32_t kCloseSoundID = 5;

    eFormOpenAnim animType = eFormOpenAnim::None;
    engine::GameObject* goPanelBg = nullptr;
    std::vector<engine::GameObject*> mListChildForm;    // objects carrying the nested forms
    std::vector<engine::GameObject*> childScrollRects;  // objects carrying a scroll view
    FormParam param;
    std::unique_ptr<std::map<int32_t, UIEvent>> eventDic;
    engine::Tween tweenClose;

    // The nested forms, skipping entries without one.
    std::vector<Form*> ChildForms() const;

    bool isPopForm() const { return mIsPopForm; }
    void SetIsPopForm(bool popForm) { mIsPopForm = popForm; }
    // The class name ("FormMain"); its instance and cache name is "Form/" followed by it.
    std::string_view FormClassName() const { return typeName(); }

    std::map<int32_t, UIEvent>& CtorEvent();
    // Hiding runs OnClose and deactivates the form; showing runs OnShow, activates it, redraws it,
    // scrolls its lists back to the top and plays the open animation. Nothing when already so.
    virtual void Show(bool ishsow);
    // Active by itself.
    virtual bool IsShow() const;
    virtual void OnShow() {}
    virtual void OnClose() {}
    // The close button: plays the close animation, then closes the form.
    virtual void OnClickClose();
    void ResetScroolRects();
    // Closes the form without animation: a pop-up leaves the stack wherever it is; a full form
    // leaves it too, and the form below is shown again when it was the top.
    void CloseSelf();

protected:
    // Offers "OnClickClose" to the form's buttons; a form that overrides Awake calls it first.
    void Awake() override;
    // The dimming backdrop: an image on the form's own root, if any.
    engine::Graphic* Backdrop() const;

private:
    void PlayOpenAnim();
    void FadeBackdrop(float from, float to, float duration, float delay);
    bool PanelMissing() const;

    bool mIsPopForm = false;
    engine::Tween tweenBackdrop_;
};
