/*
 * Expands a route's authored points into a dense list by sampling a quadratic curve between each
 * neighbouring pair. Init then derives the positions, segment lengths and speed-up trigger indices
 * from the finished list, so these agree only as long as Init rebuilds them together.
 */
#include "park/BasePath.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Polyline.h"
#include "park/WayPoint.h"

namespace {

// The dot product is the squared length, so this catches quaternions shorter than 0.001, which
// have no usable direction to blend.
bool Degenerate(const glm::quat& q) {
    return glm::dot(q, q) < 0.000001f;
}

glm::quat CurveRotation(const glm::quat& from, const glm::quat& to, float t) {
    if (Degenerate(from) || Degenerate(to))
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return engine::Nlerp(from, to, t);
}

}  // namespace

glm::vec3 BasePath::GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center, const glm::vec3& end) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * center + t * t * end;
}

void BasePath::Init() {
    listWayptInfo.clear();
    std::vector<WayPoint*> points;
    for (const auto& child : gameObject().children())
        if (auto* point = child->GetComponent<WayPoint>())
            points.push_back(point);

    int32_t next = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        WayPoint& b = *points[i];
        b.gameObject().SetName(std::to_string(i) + (b.info.bAreaSpeedup ? "_SpeedArea" : ""));
        b.SetIndex(next);
        b.Init();
        listWayptInfo.push_back(b.info);
        if (i == 0) {
            next = 1;
            continue;
        }
        WayPoint& a = *points[i - 1];
        a.Init();
        const int32_t r = b.curveResolution;
        const int32_t k = a.Index();
        const glm::vec3 start = a.info.pos;
        const glm::vec3 end = b.info.pos;
        const glm::vec3 control = (start + end) * 0.5f + b.curveDirection * b.curveHeight;
        std::vector<WayPointInfo> curve;
        // The end points are left out. With k = 0 and r = 4, points 1 to 3 lie at t = 0.25, 0.5
        // and 0.75 and b moves to index 4; with r of 1 or less nothing is inserted.
        for (int32_t j = 1; j < r; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(r);
            WayPointInfo p;
            p.pos = GetBezierPoint(t, start, control, end);
            p.rot = CurveRotation(a.info.rot, b.info.rot, t);
            p.wayPointType = eWayPointType::BezierPoint;
            p.bShift = b.info.bShift;
            // Generated points are not triggers, so an authored trigger is counted once in
            // areaIndices_.
            p.bAreaSpeedup = false;
            p.fSpeedRate = b.info.fSpeedRate;
            p.nIndex = k + j;
            curve.push_back(p);
        }
        b.SetIndex(r > 1 ? k + r : k + 1);
        listWayptInfo.insert(listWayptInfo.begin() + (k + 1), curve.begin(), curve.end());
        // The copy pushed earlier was taken before b got its final index.
        listWayptInfo[static_cast<size_t>(b.Index())] = b.info;
        next = b.Index() + 1;
    }
    arrWayptInfo = listWayptInfo;

    areaIndices_.clear();
    positions_.clear();
    for (const WayPointInfo& p : arrWayptInfo) {
        positions_.push_back(p.pos);
        if (p.bAreaSpeedup)
            areaIndices_.push_back(p.nIndex);
    }
    segmentLengths_ = engine::Polyline::SegmentLengths(positions_);
}

// With triggers at 4 and 12, index 12 gives 1 and index 5 gives -1.
int32_t BasePath::AreaIndexOf(int32_t nIndex) const {
    auto at = std::find(areaIndices_.begin(), areaIndices_.end(), nIndex);
    return at == areaIndices_.end() ? -1 : static_cast<int32_t>(at - areaIndices_.begin());
}
