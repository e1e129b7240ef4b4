#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "park/WayPointInfo.h"

// A route of a park: its authored points are the direct children (WayPoint), in child order. Built
// once, when the object is created, into a dense list where every curved segment contributes five
// points on a quadratic curve in front of its end point.
class BasePath : public engine::Component {
public:
    std::vector<WayPointInfo> listWayptInfo;
    std::vector<WayPointInfo> arrWayptInfo;  // what followers read; element k has nIndex k

    void Init();

    // The quadratic Bezier point (1 - t)^2 start + 2t(1 - t) center + t^2 end.
    static glm::vec3 GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                    const glm::vec3& end);

    // The order of a speed-up trigger among the path's triggers (0 for the first), or -1.
    int32_t AreaIndexOf(int32_t nIndex) const;
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    // The distance from each position to the next, measured once for every walk.
    const std::vector<double>& SegmentLengths() const { return segmentLengths_; }

protected:
    void Awake() override { Init(); }

private:
    std::vector<int32_t> areaIndices_;  // nIndex of every speed-up trigger, in path order
    std::vector<glm::vec3> positions_;  // pos of every record, for the walkers
    std::vector<double> segmentLengths_;
};
