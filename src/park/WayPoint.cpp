/*
 * Refreshes a path point's record from its object's transform and settles its curve resolution and
 * direction.
 */
#include "park/WayPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void WayPoint::Init() {
    const engine::Transform& t = transform();
    info.pos = t.position();
    info.rot = t.rotation();
    curveResolution = bUseCurve ? kCurveResolution : 0;
    if (!bUseCustomCurveDirection)
        curveDirection = t.right();
}
