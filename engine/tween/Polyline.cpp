/*
 * Keeps a path as waypoints with their running distance from the start, built by Assign, so that
 * SpanAt can find the segment for a distance by scanning forward from the caller's hint.
 */
#include "engine/tween/Polyline.h"

#include <algorithm>

namespace engine {
namespace {

double Distance(const glm::vec3& from, const glm::vec3& to) {
    return glm::length(glm::dvec3(to) - glm::dvec3(from));
}

}  // namespace

void Polyline::Assign(const glm::vec3& start, std::span<const glm::vec3> points,
                      std::span<const double> lengths) {
    // Lengths of the wrong count are ignored and everything is measured. The first segment is
    // measured either way, since it depends on start.
    const bool measured = !points.empty() && lengths.size() + 1 == points.size();
    waypoints_.clear();
    waypoints_.push_back({start, 0.0f});
    double total = 0.0;  // summed in double so long paths keep their small segments exact
    for (size_t i = 0; i < points.size(); ++i) {
        total += measured && i > 0 ? lengths[i - 1] : Distance(waypoints_.back().point, points[i]);
        waypoints_.push_back({points[i], float(total)});
    }
}

std::vector<double> Polyline::SegmentLengths(std::span<const glm::vec3> points) {
    std::vector<double> lengths;
    for (size_t i = 1; i < points.size(); ++i)
        lengths.push_back(Distance(points[i - 1], points[i]));
    return lengths;
}

Polyline::Span Polyline::SpanAt(float distance, size_t& segment) const {
    if (waypoints_.empty())
        return {};
    if (waypoints_.size() == 1)
        return {waypoints_[0].point, waypoints_[0].point, 0.0f, 0.0f, 0.0f};
    // The clamp also bounds the scan below: the last waypoint's distance is length(), so it stops
    // there at the latest.
    distance = std::clamp(distance, 0.0f, length());
    // Segment i runs from waypoint i to i + 1.
    segment = std::min(segment, waypoints_.size() - 2);
    if (waypoints_[segment].distance > distance)
        segment = 0;
    while (waypoints_[segment + 1].distance < distance)
        ++segment;
    const Waypoint& from = waypoints_[segment];
    const Waypoint& to = waypoints_[segment + 1];
    const float span = to.distance - from.distance;
    // Repeated points give a zero span; perUnit 0 avoids dividing by it.
    return {from.point, to.point, from.distance, to.distance, span > 0.0f ? 1.0f / span : 0.0f};
}

}  // namespace engine
