/*
 * Returns a component's object to its pool after a delay, holding only a weak reference while the
 * timer runs.
 */
#include "park/PoolRecycle.h"

#include "engine/core/GameObject.h"
#include "services/ResMgr.h"
#include "services/ToolsMgr.h"

void RecycleToPoolAfter(engine::Component& owner, float seconds) {
    engine::GameObjectRef object = owner.gameObject().weak_from_this();
    ToolsMgr::Timer(seconds, [object] {
        if (auto alive = object.lock())
            ResMgr::Ins().RecycleObj(*alive);
    });
}
