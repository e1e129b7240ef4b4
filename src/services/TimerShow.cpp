#include "services/TimerShow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"
#include "services/ToolsMgr.h"

void TimerShow::OnEnable() {
    if (bIsInTimer)
        return;
    bIsInTimer = true;
    gameObject().SetActive(false);
    // Bound to this object: never runs once it is destroyed, so `this` is alive when it does.
    ToolsMgr::Timer(
        fTimer, [this] { Appear(); }, this);
}

void TimerShow::Appear() {
    gameObject().SetActive(true);  // still waiting, so this activation does not start another wait
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Engine::Current().tweens().Scale(transform(), 1.0f, kScaleUpSeconds);
    bIsInTimer = false;
}
