#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "park/WayPointInfo.h"

// An authored point of a path (or a single spot): its record takes the object's world position and
// rotation when it is refreshed.
class WayPoint : public engine::Component {
public:
    static constexpr int32_t kCurveResolution = 6;

    bool bUseCurve = true;  // the segment that ends here is curved
    int32_t curveResolution = kCurveResolution;
    float curveHeight = 1.0f;
    bool bUseCustomCurveDirection = true;  // false: the control point is pushed along the right axis
    glm::vec3 curveDirection{0.0f};
    WayPointInfo info;

    // Refreshes the record from the object: world position and rotation; the resolution is always 6
    // on a curved segment (an authored value is not kept), 0 on a straight one.
    void Init();

    WayPointInfo Info() const { return info; }
    glm::vec3 CarPosition() const { return info.pos; }
    glm::quat CarRotation() const { return info.rot; }
    float SpeedRate() const { return info.fSpeedRate; }
    int32_t Index() const { return info.nIndex; }
    void SetIndex(int32_t index) { info.nIndex = index; }

protected:
    void Awake() override { Init(); }
};
