#include "engine/tween/Polyline.h"

#include <algorithm>

namespace engine {

void Polyline::Assign(const glm::vec3& start, std::span<const glm::vec3> points) {
    waypoints_.clear();
    waypoints_.push_back({start, 0.0f});
    double total = 0.0;  // summed in double so long paths keep their small segments exact
    for (const glm::vec3& point : points) {
        total += glm::length(glm::dvec3(point) - glm::dvec3(waypoints_.back().point));
        waypoints_.push_back({point, float(total)});
    }
}

glm::vec3 Polyline::PointAt(float distance, size_t& segment) const {
    if (waypoints_.empty())
        return glm::vec3(0.0f);
    if (waypoints_.size() == 1 || distance <= 0.0f) {
        segment = 0;
        return waypoints_.front().point;
    }
    if (distance >= length()) {
        segment = waypoints_.size() - 2;
        return waypoints_.back().point;
    }
    // Segment i runs from waypoint i to i + 1; find the one holding `distance`.
    segment = std::min(segment, waypoints_.size() - 2);
    if (waypoints_[segment].distance > distance)
        segment = 0;
    while (waypoints_[segment + 1].distance < distance)
        ++segment;
    const Waypoint& from = waypoints_[segment];
    const Waypoint& to = waypoints_[segment + 1];
    const float span = to.distance - from.distance;
    const float t = span > 0.0f ? (distance - from.distance) / span : 1.0f;
    return glm::mix(from.point, to.point, t);
}

}  // namespace engine
