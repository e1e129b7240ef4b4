/*
 * Fills a gold pop-up, replays its animation and schedules its return to the pool.
 */
#include "park/ReachGold.h"

#include "engine/core/GameObject.h"
#include "engine/world/Animation.h"
#include "engine/world/TextMesh.h"
#include "park/PoolRecycle.h"
#include "services/ToolsMgr.h"

void ReachGold::SetGold(double dbGold) {
    text_ = "+" + ToolsMgr::CountToKorM(dbGold);
    if (txtGold != nullptr)
        txtGold->text = text_;
    if (anim != nullptr) {
        // Stopping first makes a reused pop-up play from the start.
        anim->Stop();
        anim->Play();
    }
    RecycleToPoolAfter(*this, kShowSeconds);
}
