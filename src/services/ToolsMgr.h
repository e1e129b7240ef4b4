#pragma once
#include <functional>

#include "engine/reactive/Subscription.h"

namespace engine {
class Component;
}

// Helpers used across the game.
class ToolsMgr {
public:
    // Calls OnComplete (when given) after fSecond seconds of game time, on the main thread. When
    // goRelate is given the call is cancelled as soon as its scene object is destroyed. Disposing the
    // returned handle cancels it; letting the handle go does not.
    static engine::WeakSubscription Timer(float fSecond, std::function<void()> OnComplete,
                                          engine::Component* goRelate = nullptr);
};
