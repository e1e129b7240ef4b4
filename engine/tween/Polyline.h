#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Straight segments through a list of waypoints, walked by distance from the first one.
class Polyline {
public:
    // Waypoint 0 is `start`, followed by `points`. Reuses the storage of an earlier path.
    void Assign(const glm::vec3& start, std::span<const glm::vec3> points);

    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    size_t size() const { return points_.size(); }
    const glm::vec3& waypoint(size_t index) const { return points_[index]; }
    // Distance along the line from waypoint 0 to waypoint `index`.
    float distanceTo(size_t index) const { return distances_[index]; }

    // The point at `distance` (clamped to the line). `segment` is a hint carried between calls so
    // that walking forward costs constant time; any value is valid.
    glm::vec3 PointAt(float distance, size_t& segment) const;

private:
    std::vector<glm::vec3> points_;
    std::vector<float> distances_;
};

}  // namespace engine
