#pragma once
#include "engine/reactive/Subscription.h"

// Answers the park's fly-item messages where no main screen flies the icons: after `delay` seconds
// of game time it calls the continuation (at once when the delay is 0). A continuation runs only
// once, so a main screen that answers first makes the stand-in's call do nothing.
class FlyItemStandIn {
public:
    explicit FlyItemStandIn(float delay = 0.0f);

private:
    float delay_;
    engine::Subscription customerItems_;
    engine::Subscription decorateItems_;
};
