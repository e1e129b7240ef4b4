/*
 * Shows progress through two advertisement tasks and pays their diamonds. OnReset slides the
 * banner in, lets ChooseTask pick the current task, and then shows either the claim button or the
 * progress bar. With nothing to claim, a named timer later slides the banner out and closes the
 * form. The running tween and that timer are shared state, so both are stopped before a new reset
 * and on closing.
 */
#include "screens/FormAdTask.h"

#include <vector>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/text/NetFormat.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Label.h"
#include "services/Localization.h"
#include "services/TimerMgr.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"
#include "ui/widgets/ValueBar.h"

namespace {

// Views needed and diamonds of task 1 (index 0) or task 2 (index 1).
int32_t TaskInfo(size_t index) {
    // The list is flat: entries 0 and 1 are the views and diamonds of task 1, entries 2 and 3
    // those of task 2. A missing configuration or entry gives 0.
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    return global != nullptr && index < global->adTaskInfo.size() ? global->adTaskInfo[index] : 0;
}

}  // namespace

void FormAdTask::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickGet", [this] { OnClickGet(); });
}

void FormAdTask::OnShow() {
    BeginOpening();
}

void FormAdTask::OnClose() {
    // Both could still act on the form after closing: the slide-out's completion calls CloseSelf,
    // and the timer would start a new slide.
    tween.Kill();
    TimerMgr::Ins().DestroyTimer(eTimerName::AdTask_Backup);
    RewardForm::OnClose();
}

void FormAdTask::ChooseTask() {
    const GameDataMgr& data = GameDataMgr::Ins();
    // Task 1 stays current until its views are reached and its reward is taken. If it needs 3
    // views, a player with 5 still sees task 1 until the diamonds are collected, and task 2 after
    // that.
    const bool bTask1 = data.LookedAdCount() < TaskInfo(0) || !data.IsGetAdTaskReward1();
    nTaskID = bTask1 ? 1 : 2;
    nTaskAd = TaskInfo(bTask1 ? 0 : 2);
    nTaskReward = TaskInfo(bTask1 ? 1 : 3);
    bRewardGetted = bTask1 ? data.IsGetAdTaskReward1() : data.IsGetAdTaskReward2();
}

void FormAdTask::OnReset() {
    tween.Kill();
    if (goRoot != nullptr) {
        goRoot->transform().SetLocalPosition({0.0f, kHiddenY, 0.0f});
        tween = engine::Engine::Current().tweens().LocalMoveY(goRoot->transform(), 0.0f, kSlideSeconds);
    }
    ChooseTask();
    const int32_t nLooked = GameDataMgr::Ins().LookedAdCount();
    UIExtend::SetText(txtDesc, engine::Format(Localization::Get("str_lookadtask"), nTaskAd) +
                                   engine::Format("({0}/{1})", nLooked, nTaskAd));
    UIExtend::SetText(txtDiamondCount, std::to_string(nTaskReward));
    UIExtend::SetBar(sliderProgress, static_cast<float>(nTaskAd), static_cast<float>(nLooked));
    const bool bCanGet = nLooked >= nTaskAd && !bRewardGetted;
    UIExtend::SetActive(goBtnGet, bCanGet);
    if (sliderProgress != nullptr)
        sliderProgress->gameObject().SetActive(!bCanGet);
    // A timer left from an earlier reset would slide the banner away while it offers a reward, so
    // it goes even when no new one is started.
    TimerMgr::Ins().DestroyTimer(eTimerName::AdTask_Backup);
    if (!bCanGet)
        SlideAwayLater();
}

void FormAdTask::SlideAwayLater() {
    // The timer holds the form weakly, because the form may be destroyed or hidden before the
    // delay ends.
    TimerMgr::Ins().CreateTimer(eTimerName::AdTask_Backup, kStaySeconds, [self = engine::RefTo(*this)] {
        auto form = self.lock();
        if (!form || form->destroyed() || !form->IsShow())
            return;
        // With no root there is nothing to slide, so no completion would ever close the form.
        if (form->goRoot == nullptr) {
            form->CloseSelf();
            return;
        }
        form->tween = engine::Engine::Current()
                          .tweens()
                          .LocalMoveY(form->goRoot->transform(), kHiddenY, kSlideSeconds)
                          .SetTarget(*form)
                          .OnComplete([raw = form.get()] { raw->CloseSelf(); });
    });
}

// The task's taken flag is read at the press, so a task pays once however often the button is hit.
void FormAdTask::OnClickGet() {
    ChooseTask();
    if (bRewardGetted || GameDataMgr::Ins().LookedAdCount() < nTaskAd)
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    PayDiamonds(nTaskReward);
    // After task 1 the form stays open and is refreshed, since task 2 may follow; task 2 is the
    // last, so its reward closes the form.
    if (nTaskID == 1) {
        data.SetIsGetAdTaskReward1(true);
        Dirty(true);
    } else {
        data.SetIsGetAdTaskReward2(true);
        CloseSelf();
    }
}

void FormAdTask::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormAdTask>(registry, "FormAdTask")
        .Reference("txtDesc", &FormAdTask::txtDesc)
        .Reference("txtDiamondCount", &FormAdTask::txtDiamondCount)
        .Reference("sliderProgress", &FormAdTask::sliderProgress)
        .Reference("goRoot", &FormAdTask::goRoot)
        .Reference("goBtnGet", &FormAdTask::goBtnGet);
}
