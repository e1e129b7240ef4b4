#include "engine/tween/Polyline.h"

#include <algorithm>

namespace engine {

void Polyline::Assign(const glm::vec3& start, std::span<const glm::vec3> points) {
    points_.clear();
    points_.push_back(start);
    points_.insert(points_.end(), points.begin(), points.end());
    distances_.clear();
    double total = 0.0;  // summed in double so long paths keep their small segments exact
    distances_.push_back(0.0f);
    for (size_t i = 1; i < points_.size(); ++i) {
        total += glm::length(glm::dvec3(points_[i]) - glm::dvec3(points_[i - 1]));
        distances_.push_back(float(total));
    }
}

glm::vec3 Polyline::PointAt(float distance, size_t& segment) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (points_.size() == 1 || distance <= 0.0f) {
        segment = 0;
        return points_.front();
    }
    if (distance >= length()) {
        segment = points_.size() - 2;
        return points_.back();
    }
    // Segment i runs from waypoint i to i + 1; find the one holding `distance`.
    segment = std::min(segment, points_.size() - 2);
    if (distances_[segment] > distance) segment = 0;
    while (distances_[segment + 1] < distance) ++segment;
    const float from = distances_[segment];
    const float span = distances_[segment + 1] - from;
    const float t = span > 0.0f ? (distance - from) / span : 1.0f;
    return glm::mix(points_[segment], points_[segment + 1], t);
}

}  // namespace engine
