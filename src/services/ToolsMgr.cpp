/*
 * Schedules a one-shot callback and decides what its life hangs on: with goRelate the subscription
 * is added to that component's game object, otherwise it is detached. An empty OnComplete is
 * accepted and does nothing.
 */
#include "services/ToolsMgr.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Scheduler.h"

engine::WeakSubscription ToolsMgr::Timer(float fSecond, std::function<void()> OnComplete,
                                         engine::Component* goRelate) {
    engine::Subscription pending =
        engine::Engine::Current().scheduler().Timer(fSecond, [OnComplete = std::move(OnComplete)] {
            if (OnComplete)
                OnComplete();
        });
    if (goRelate != nullptr)
        return std::move(pending).AddTo(goRelate->gameObject());
    return std::move(pending).Detach();
}
