/*
 * Opens and closes a single form. Show switches it between hidden and visible: it runs the hooks,
 * toggles the game object and, on opening, redraws, rewinds the lists and starts the panel and
 * backdrop tweens. The close button goes the longer way round: the closing tween plays first, and
 * its completion hands the form to FormMgr, whose stack handling calls Show(false) in turn. The
 * two stored tweens link both paths, because reopening must cancel a closing that is still in
 * progress.
 */
#include "ui/Form.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "services/GameSoundMgr.h"
#include "ui/FormBackdrop.h"
#include "ui/FormMgr.h"

namespace {

engine::TweenService& Tweens() {
    return engine::Engine::Current().tweens();
}

}  // namespace

void Form::Awake() {
    RegisterHandler("OnClickClose", [this] { OnClickClose(); });
}

std::vector<Form*> Form::ChildForms() const {
    std::vector<Form*> forms;
    for (engine::GameObject* child : mListChildForm)
        if (child != nullptr && !child->destroyed())
            if (Form* form = child->GetComponent<Form>())
                forms.push_back(form);
    return forms;
}

// The map is made on first use, so FormMgr::SendUIEvent can search it even on a form that
// registered no handler.
std::map<int32_t, Form::UIEvent>& Form::CtorEvent() {
    if (!eventDic)
        eventDic = std::make_unique<std::map<int32_t, UIEvent>>();
    return *eventDic;
}

bool Form::IsShow() const {
    return gameObject().activeSelf();
}

// A call that changes nothing returns early, so a caller that wants an open form to start afresh
// must hide it first, as FormMgr::pushForm does.
void Form::Show(bool ishsow) {
    if (IsShow() == ishsow)
        return;
    if (!ishsow) {
        OnClose();
        gameObject().SetActive(false);
        return;
    }
    // A close animation still running would close the form again once it ends.
    tweenClose.Kill();
    tweenBackdrop_.Kill();
    // OnShow comes before activation and the redraw, so whatever it prepares is in place when
    // OnReset runs.
    OnShow();
    gameObject().SetActive(true);
    Dirty(true);
    ResetScroolRects();
    PlayOpenAnim();
}

void Form::ResetScroolRects() {
    for (engine::GameObject* scroll : childScrollRects)
        if (scroll != nullptr && !scroll->destroyed())
            ScrollToTop(*scroll);
}

bool Form::PanelMissing() const {
    if (goPanelBg != nullptr && !goPanelBg->destroyed())
        return false;
    engine::Log::Info(gameObject().name() + " goBg is null!");
    return true;
}

void Form::PlayOpenAnim() {
    if (animType == eFormOpenAnim::None || PanelMissing())
        return;
    engine::Transform& panel = goPanelBg->transform();
    float animTime = 0.0f;
    if (animType == eFormOpenAnim::Move) {
        panel.SetLocalPosition({0.0f, kPanelOffscreenY, 0.0f});
        Tweens().LocalMoveY(panel, 0.0f, kMoveAnimTime).SetEase(engine::Ease::OutBack);
        animTime = kMoveAnimTime;
    } else {
        panel.SetLocalScale(glm::vec3(kPanelSmallScale));
        Tweens().Scale(panel, 1.0f, kScaleOpenTime).SetEase(engine::Ease::OutBack);
        animTime = kScaleOpenTime;
    }
    FadeBackdrop(0.0f, kBackdropAlpha, animTime, 0.0f);
}

void Form::OnClickClose() {
    GameSoundMgr::Ins().PlaySound(kCloseSoundID);
    // The stored tween doubles as the sign that a close is under way: a second click plays the
    // sound but starts nothing.
    if (tweenClose.playing())
        return;
    if (animType == eFormOpenAnim::None || PanelMissing()) {
        CloseSelf();  // a form without its panel still closes, only without the animation
        return;
    }
    engine::Transform& panel = goPanelBg->transform();
    float animTime = 0.0f;
    if (animType == eFormOpenAnim::Move) {
        tweenClose = Tweens().LocalMoveY(panel, kPanelOffscreenY, kMoveAnimTime).SetEase(engine::Ease::InBack);
        animTime = kMoveAnimTime;
    } else {
        tweenClose = Tweens().Scale(panel, kPanelSmallScale, kScaleCloseTime).SetEase(engine::Ease::InBack);
        animTime = kScaleCloseTime;
    }
    // Until the panel tween ends, the form stays active and on the FormMgr stack.
    tweenClose.OnComplete([this] { CloseSelf(); });
    FadeBackdrop(-1.0f, 0.0f, animTime, kBackdropFadeOutDelay);
}

void Form::CloseSelf() {
    FormMgr::Ins().CloseForm(*this);
}

// A negative from keeps the present alpha as the start, so closing in the middle of the opening
// fade causes no jump.
void Form::FadeBackdrop(float from, float to, float duration, float delay) {
    engine::Graphic* backdrop = Backdrop();
    if (backdrop == nullptr)
        return;
    if (from >= 0.0f)
        SetBackdropAlpha(*backdrop, from);
    tweenBackdrop_ = Tweens()
                         .To([backdrop] { return BackdropAlpha(*backdrop); },
                             [backdrop](float alpha) { SetBackdropAlpha(*backdrop, alpha); }, to, duration)
                         .SetDelay(delay)
                         .SetTarget(*this);
}

engine::Graphic* Form::Backdrop() const {
    return BackdropOf(gameObject());
}
