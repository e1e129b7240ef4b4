/*
 * Runs a tutorial chain from configuration records. OnShow reads the step id from the form's
 * parameters, and OnReset finds the target button and sets up text, overlay, spotlight, fingers
 * and masks. A press or background tap then leads through short timers to doGuideRefresh, which
 * loads the next step and calls OnReset again, or ends the chain. mGuideConfig is the shared
 * state: null means no step, and the timer callbacks check for it. A step whose target cannot be
 * found ends the chain instead of blocking the screen.
 */
#include "ui/guide/FormGuide.h"

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <utility>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/SDKMgr.h"
#include "services/Localization.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/FormMgr.h"
#include "ui/UIExtend.h"
#include "ui/guide/GuideTargetBtn.h"

bool FormGuide::mIsInGuide = false;

namespace {

constexpr float kHintFadeTime = 0.8f;
constexpr float kHintLowAlpha = 0.5f;
constexpr float kHintGap = 60.0f;  // between the text panel and the hint below it
constexpr float kFingerAcross = 0.7f;
constexpr float kFingerUp = 0.45f;

// A path element of two characters or fewer ("0") means the step has no target.
bool HasTarget(const GuideConfigData& step) {
    return !step.guideObjPath.empty() && step.guideObjPath.front().size() > 2;
}

bool SideMask(const GuideConfigData& step) {
    return step.leftRightMask == 1 || step.leftRightMask == 2;
}

// A step that cannot be set up is logged once per run and reason, however often its trigger asks again.
void LogSetupFailure(int32_t id, const std::string& why) {
    static std::set<std::pair<int32_t, std::string>> logged;
    if (logged.emplace(id, why).second)
        engine::Log::Warning("guide step " + std::to_string(id) + " is not shown: " + why);
}

}  // namespace

void FormGuide::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormGuide>(registry, "FormGuide")
        .Reference("goMask", &FormGuide::goMask)
        .Reference("goTargetMask", &FormGuide::goTargetMask)
        .Reference("goLeftMask", &FormGuide::goLeftMask)
        .Reference("goRightMask", &FormGuide::goRightMask)
        .Reference("goAnyClickContinue", &FormGuide::goAnyClickContinue)
        .Reference("mTranTipsPanel", &FormGuide::mTranTipsPanel)
        .Reference("mTxtContent", &FormGuide::mTxtContent)
        .Reference("transFinger", &FormGuide::transFinger)
        .Reference("transMoveFinger", &FormGuide::transMoveFinger)
        .Reference("targetBtn", &FormGuide::targetBtn)
        .Reference("btnBg", &FormGuide::btnBg);
}

void FormGuide::Awake() {
    Form::Awake();
    RegisterHandler("OnClickBg", [this] { OnClickBg(); });
    RegisterHandler("OnClickBtnClose", [this] { OnClickBtnClose(); });
    if (targetBtn != nullptr && targetBtn->btnSelf != nullptr)
        targetBtn->btnSelf->AddListener([this] {
            // GuideTargetBtn passes the click to the real button before it presses btnSelf, so
            // with cantClickToNext at 1 the button still does its work but the step stays.
            if (mGuideConfig == nullptr || mGuideConfig->cantClickToNext == 1)
                return;
            UIExtend::SetActive(transFinger, false);
            DoNextStep();
        });
}

void FormGuide::OnShow() {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing;
    // a missing or mistyped id thus ends in the null-step branch of OnReset.
    const int32_t* id = param.empty() ? nullptr : std::any_cast<int32_t>(&param.front());
    mGuideConfig = id != nullptr ? ConfigDataMgr::Ins().getGuideConfigData(*id, true) : nullptr;
    mIsInGuide = true;
    PlayHint();
}

engine::RectTransform* FormGuide::srcTran() const {
    auto live = srcTran_.lock();
    return live && !live->destroyed() ? live->rectTransform() : nullptr;
}

void FormGuide::OnReset() {
    srcTran_.reset();
    bFingerFollows_ = false;
    gameObject().SetAsLastSibling();
    gameObject().SetActive(true);
    UIExtend::SetActive(goPanelBg, true);
    // A spotlight switches input off until its tween completes, so each step starts by switching
    // it back on.
    SetInputEnabled(true);
    UIExtend::SetActive(transFinger, false);
    // Without a step the form would only block the screen.
    if (mGuideConfig == nullptr) {
        EndChain();
        return;
    }
    const GuideConfigData& step = *mGuideConfig;
    const bool hasTarget = HasTarget(step);
    Target target;
    // Checked before the step is recorded as shown, so a step whose target is missing stays
    // unmarked.
    if (hasTarget && !FindTarget(target)) {
        EndChain();
        return;
    }
    GameDataMgr::Ins().SetGuideDataShowed(step.ID);
    SDKMgr::Event(EventId_New::task, SubEventId::task_guide_step, "guideID_" + std::to_string(step.ID));
    SDKMgr::Event_OnUserGuideStep(step.eventName);
    ShowText();
    if (hasTarget) {
        srcTran_ = target.rect->gameObject().weak_from_this();
        targetBtn->SetAsTarget(target.button);
    } else if (targetBtn != nullptr) {
        targetBtn->SetAsTarget(nullptr);
    }
    const bool spotlight = hasTarget && step.needMask == 1;
    if (spotlight)
        OpenSpotlight(target);
    PlaceFingers(hasTarget);
    ShowMasks(hasTarget, spotlight);
}

bool FormGuide::FindTarget(Target& found) const {
    const GuideConfigData& step = *mGuideConfig;
    const std::string& formName = step.guideObjPath.front();
    Form* form = FormMgr::Ins().GetFormFromStackByName(formName);
    if (form == nullptr || !form->gameObject().activeInHierarchy()) {
        LogSetupFailure(step.ID, "the form " + formName + " is not open");
        return false;
    }
    engine::GameObject* object = &form->gameObject();
    // Walks down from the form: for {"FormMain", "Bottom", "BtnUp"} the form comes from the stack,
    // Bottom is looked up in it and BtnUp in Bottom. A path holding only the form name ends on the
    // form's own object.
    for (size_t i = 1; i < step.guideObjPath.size(); ++i) {
        object = object->Find(step.guideObjPath[i]);
        if (object == nullptr) {
            LogSetupFailure(step.ID, formName + " has no " + step.guideObjPath[i]);
            return false;
        }
    }
    found.rect = object->rectTransform();
    found.button = object->GetComponent<engine::Button>();
    // Without a button the overlay would hide while the mask and the background block every press.
    if (found.rect == nullptr || found.button == nullptr) {
        LogSetupFailure(step.ID, object->path() + " is not a button");
        return false;
    }
    if (!object->activeInHierarchy()) {
        LogSetupFailure(step.ID, object->path() + " is hidden");
        return false;
    }
    return true;
}

void FormGuide::EndChain() {
    tweenHole_.Kill();
    tweenMoveFinger_.Kill();
    bFingerFollows_ = false;
    srcTran_.reset();
    // Also disarms timers still pending, because their callbacks return while this is null.
    mGuideConfig = nullptr;
    Show(false);
    mIsInGuide = false;
}

void FormGuide::ShowText() {
    const GuideConfigData& step = *mGuideConfig;
    UIExtend::SetActive(mTranTipsPanel, step.needTxt == 1);
    UIExtend::SetActive(goAnyClickContinue, step.anyClick2Continue == 1);
    if (step.needTxt != 1 || mTranTipsPanel == nullptr)
        return;
    // The panel's height follows the screen's, as it does on a 1920-high reference screen.
    const float heightScale = CanvasSize().y / kReferenceHeight;
    // Two values are x and y, a single one is y with x at 0, and an empty list means the local
    // origin. On a canvas 2400 high the scale is 1.25, so {100, -400} becomes (100, -500).
    glm::vec2 pos(0.0f);
    if (step.txtPos.size() >= 2)
        pos = {step.txtPos[0], step.txtPos[1] * heightScale};
    else if (!step.txtPos.empty())
        pos = {0.0f, step.txtPos[0] * heightScale};
    mTranTipsPanel->transform().SetLocalPosition(glm::vec3(pos, 0.0f));
    UIExtend::SetText(mTxtContent, Localization::Get(step.strIndex, true));
    // The hint sits half the panel's height plus the gap below the panel's position: at y -500
    // with a panel 300 high, that is -500 - 150 - 60 = -710.
    if (goAnyClickContinue != nullptr && mTranTipsPanel->rectTransform() != nullptr)
        goAnyClickContinue->transform().SetLocalPosition(
            glm::vec3(pos.x, pos.y - mTranTipsPanel->rectTransform()->size().y * 0.5f - kHintGap, 0.0f));
}

// The hole closes in from beyond the screen onto the target; nothing can be pressed meanwhile.
void FormGuide::OpenSpotlight(const Target& target) {
    auto* image = goTargetMask != nullptr ? goTargetMask->GetComponent<engine::Image>() : nullptr;
    // Returns before input is switched off: without an image no tween would run to switch it on
    // again.
    if (image == nullptr)
        return;
    const glm::vec2 size = target.rect->size();
    const float scale = CanvasScale();
    // The centre is in screen pixels, so the canvas units of the radius are scaled to match. For a
    // 200 by 120 button at scale 1.5 the hole ends at 1.5 * (50 + 100) = 225 and starts at 1500 *
    // 1.5 = 2250.
    const float radius = scale * (kHoleMargin + std::max(size.x, size.y) * 0.5f);
    SetInputEnabled(false);
    image->SetMaterialParameter("_Center", glm::vec4(TargetCentre(), 0.0f, 0.0f));
    image->SetMaterialParameter("_Radius", glm::vec4(kHoleStartRadius * scale));
    engine::Engine& engine = engine::Engine::Current();
    image->SetMaterialParameter("_StartTime",
                                glm::vec4(static_cast<float>(engine.time().timeSinceLevelLoad())));
    tweenHole_.Kill();
    // The tween's callbacks hold a weak reference, so they do not keep the image alive and have a
    // fallback once it is gone.
    engine::ComponentRef<engine::Image> hole = engine::RefTo(*image);
    tweenHole_ = engine.tweens()
                     .To(
                         [hole] {
                             auto live = hole.lock();
                             return live ? live->materialParameters().at("_Radius").x : 0.0f;
                         },
                         [hole](float r) {
                             if (auto live = hole.lock())
                                 live->SetMaterialParameter("_Radius", glm::vec4(r));
                         },
                         radius, kHoleCloseTime)
                     .SetTarget(*this)
                     .OnComplete([this] { SetInputEnabled(true); });
}

void FormGuide::PlaceFingers(bool hasTarget) {
    const GuideConfigData& step = *mGuideConfig;
    // An empty list or a first value of -1 means no finger. A first value of 0 makes it follow the
    // target if the step has one; otherwise exactly two values are a fixed local position, so {0,
    // 50} without a target puts it at (0, 50).
    const bool finger = !step.guideObjPos.empty() && step.guideObjPos.front() != -1.0f;
    if (finger) {
        if (step.guideObjPos.front() == 0.0f && hasTarget) {
            bFingerFollows_ = true;
            LateUpdate();
        } else if (step.guideObjPos.size() == 2 && transFinger != nullptr) {
            transFinger->transform().SetLocalPosition({step.guideObjPos[0], step.guideObjPos[1], 0.0f});
        }
    }
    UIExtend::SetActive(transFinger, finger);
    // Stops the previous step's slide, which loops without end and would go on moving the finger.
    tweenMoveFinger_.Kill();
    const auto& slide = step.moveFingerPos;
    // Four values are start and end: {0, -200, 0, 200} slides from (0, -200) to (0, 200) in 1.5
    // seconds, then starts over. Any other count hides the second finger.
    const bool sliding = slide.size() == 4;
    UIExtend::SetActive(transMoveFinger, sliding);
    if (sliding && transMoveFinger != nullptr) {
        engine::Transform& moving = transMoveFinger->transform();
        moving.SetLocalPosition({slide[0], slide[1], 0.0f});
        tweenMoveFinger_ = engine::Engine::Current()
                               .tweens()
                               .LocalMove(moving, {slide[2], slide[3], 0.0f}, kFingerSlideTime)
                               .SetLoops(-1, engine::LoopType::Restart);
    }
}

void FormGuide::ShowMasks(bool hasTarget, bool spotlight) {
    const GuideConfigData& step = *mGuideConfig;
    const bool side = SideMask(step);
    // A side mask takes the place of both full-screen ones. With needMask at 1 a step shows the
    // plain mask if it has no target and the spotlight mask if it has one, but with leftRightMask
    // also at 1 only the left mask appears.
    UIExtend::SetActive(goMask, !hasTarget && step.needMask == 1 && !side);
    UIExtend::SetActive(goTargetMask, spotlight && !side);
    UIExtend::SetActive(goLeftMask, step.leftRightMask == 1);
    UIExtend::SetActive(goRightMask, step.leftRightMask == 2);
}

// Switches both ways of moving on together, the target overlay and the background tap.
void FormGuide::SetInputEnabled(bool enabled) {
    if (targetBtn != nullptr)
        targetBtn->SetEnable(enabled);
    if (btnBg != nullptr)
        btnBg->SetInteractable(enabled);
}

float FormGuide::CanvasScale() const {
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

glm::vec2 FormGuide::CanvasSize() const {
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    // Without a canvas the reference height gives ShowText a scale of 1, so configured positions
    // are used unchanged.
    return canvas != nullptr ? canvas->canvasSize() : glm::vec2(1080.0f, kReferenceHeight);
}

// The middle of the target's rectangle in screen pixels (the interface's world space).
glm::vec2 FormGuide::TargetCentre() const {
    engine::RectTransform* target = srcTran();
    if (target == nullptr)
        return glm::vec2(0.0f);
    const glm::vec4 rect = engine::Canvas::ScreenRect(*target);
    return {rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
}

// The finger stays on its target wherever the target moves.
void FormGuide::LateUpdate() {
    if (!bFingerFollows_ || transFinger == nullptr || !transFinger->activeSelf() || srcTran() == nullptr)
        return;
    // The fingertip rests on the lower right of the target, leaving its label readable.
    const glm::vec4 rect = engine::Canvas::ScreenRect(*srcTran());
    // For a rectangle at (100, 200), 300 wide and 80 high, the tip lands on (310, 236), while the
    // centre is (250, 240).
    const glm::vec2 tip(rect.x + rect.z * kFingerAcross, rect.y + rect.w * kFingerUp);
    transFinger->transform().SetPosition(glm::vec3(tip, transFinger->transform().position().z));
}

void FormGuide::PlayHint() {
    tweenNextTxtColor_.Kill();
    if (goAnyClickContinue == nullptr)
        return;
    engine::Graphic* hint = goAnyClickContinue->GetComponentInChildren<engine::Graphic>(true);
    if (hint == nullptr)
        return;
    // Starts from full alpha, because a killed tween may have left it partway and the yoyo would
    // then swing between that value and 0.5.
    hint->color.a = 1.0f;
    engine::ComponentRef<engine::Graphic> ref = engine::RefTo(*hint);
    tweenNextTxtColor_ = engine::Engine::Current()
                             .tweens()
                             .To(
                                 [ref] {
                                     auto live = ref.lock();
                                     return live ? live->color.a : 0.0f;
                                 },
                                 [ref](float a) {
                                     if (auto live = ref.lock())
                                         live->color.a = a;
                                 },
                                 kHintLowAlpha, kHintFadeTime)
                             .SetLoops(-1, engine::LoopType::Yoyo)
                             .SetTarget(*this);
}

void FormGuide::DoNextStep() {
    if (mGuideConfig == nullptr)
        return;
    UIExtend::SetActive(goPanelBg, false);
    doGuideRefreshID = mGuideConfig->ID;
    // With timerToNext at 0.5 the wait is 0.51, followed by another 0.001 in OnClickBtnClickGuide.
    ToolsMgr::Timer(
        mGuideConfig->timerToNext + kNextStepSlack, [this] { OnClickBtnClickGuide(); }, this);
}

void FormGuide::OnClickBtnClickGuide() {
    if (mGuideConfig != nullptr)
        ToolsMgr::Timer(
            kRefreshDelay, [this] { doGuideRefresh(); }, this);
}

void FormGuide::doGuideRefresh() {
    // Drops timers of a step already left: two quick taps on step 7 start two timers, the first
    // moves on to step 8, and the second finds 8 against the remembered 7 and returns.
    if (mGuideConfig == nullptr || mGuideConfig->ID != doGuideRefreshID)
        return;
    if (mGuideConfig->nextGuideID != 0) {
        mGuideConfig = ConfigDataMgr::Ins().getGuideConfigData(mGuideConfig->nextGuideID, true);
        OnReset();
        return;
    }
    EndChain();
}

void FormGuide::OnClickBg() {
    if (mGuideConfig == nullptr || mGuideConfig->anyClick2Continue != 1)
        return;
    // Remembered first, or doGuideRefresh would ignore the tap. This path skips the timerToNext
    // wait that a press on the target goes through.
    doGuideRefreshID = mGuideConfig->ID;
    OnClickBtnClickGuide();
}

void FormGuide::OnClickBtnClose() {
    if (mGuideConfig != nullptr && mGuideConfig->anyClick2Continue == 1)
        ToolsMgr::Timer(
            kRefreshDelay, [this] { doGuideRefresh(); }, this);
}
