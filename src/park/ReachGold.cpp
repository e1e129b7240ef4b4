#include "park/ReachGold.h"

#include "engine/core/GameObject.h"
#include "park/PoolRecycle.h"
#include "services/ToolsMgr.h"

void ReachGold::SetGold(double dbGold) {
    text_ = "+" + ToolsMgr::CountToKorM(dbGold);
    RecycleToPoolAfter(*this, kShowSeconds);
}
