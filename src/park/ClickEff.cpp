/*
 * Replays the clip on each enable and schedules the object's return.
 */
#include "park/ClickEff.h"

#include "engine/world/Animation.h"
#include "park/PoolRecycle.h"

void ClickEff::OnEnable() {
    if (anim != nullptr) {
        anim->Stop();
        anim->Play();
    }
    RecycleToPoolAfter(*this, kShowSeconds);
}
