/*
 * Fills a slider and a percentage label over a set time, then hides its object and runs a
 * callback. InitProgress resets the run and leaves the delay to a ToolsMgr timer, which sets
 * IsGoing. From then on Update adds each frame's time to fTimer and passes the fraction to Show,
 * until it reaches 1 and a one-frame scheduler timer ends the run.
 */
#include "ui/widgets/SimpleProgress.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Scheduler.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "services/ToolsMgr.h"

void SimpleProgress::Register(engine::ComponentRegistry& registry) {
    registry.Register<SimpleProgress>("SimpleProgress")
        .Reference("slider", &SimpleProgress::slider)
        .Reference("txtProgress", &SimpleProgress::txtProgress);
}

void SimpleProgress::InitProgress(float fDuration, float fDelay, std::function<void()> OnDone) {
    gameObject().SetActive(true);
    Show(0.0f);
    fTimerTarget = fDuration;
    fTimer = 0.0f;
    callBack = std::move(OnDone);
    IsGoing = false;
    // Drops a start still pending from an earlier call, which would otherwise set this run going
    // before its own delay is over.
    start_.Dispose();
    start_ = ToolsMgr::Timer(fDelay, [this] { IsGoing = true; }, this);
}

void SimpleProgress::Update() {
    if (!IsGoing)
        return;
    fTimer += engine::Engine::Current().time().deltaTime();
    // A duration of 0 is complete at once (the fraction would otherwise be 0 / 0 forever).
    const float fraction = fTimerTarget > 0.0f ? std::clamp(fTimer / fTimerTarget, 0.0f, 1.0f) : 1.0f;
    Show(fraction);
    if (fraction < 1.0f)
        return;
    IsGoing = false;
    // The bar may be destroyed before the next frame, so the callback holds a reference it has to
    // lock and not `this`.
    engine::ComponentRef<SimpleProgress> self = engine::RefTo(*this);
    done_ = engine::Engine::Current().scheduler().TimerFrames(1, [self] {
        auto bar = self.lock();
        if (!bar || bar->destroyed())
            return;
        // Taken out and the bar hidden before the call, so that done() may start the bar again
        // without losing its new callback or its visibility.
        auto done = std::move(bar->callBack);
        bar->gameObject().SetActive(false);
        if (done)
            done();
    });
}

void SimpleProgress::Show(float fraction) {
    if (slider != nullptr)
        slider->SetValue(slider->minValue() + fraction * (slider->maxValue() - slider->minValue()), false);
    if (txtProgress != nullptr)
        txtProgress->SetText(engine::Format("{0:f1}%", fraction * 100.0f));
}
