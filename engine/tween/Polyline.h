#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

// Straight segments through a list of waypoints, walked by distance from the first one.
class Polyline {
public:
    // Waypoint 0 is `start`, followed by `points`. Reuses the storage of an earlier path.
    void Assign(const glm::vec3& start, std::span<const glm::vec3> points);

    float length() const { return waypoints_.empty() ? 0.0f : waypoints_.back().distance; }
    size_t size() const { return waypoints_.size(); }
    const glm::vec3& waypoint(size_t index) const { return waypoints_[index].point; }
    // Distance along the line from waypoint 0 to waypoint `index`.
    float distanceTo(size_t index) const { return waypoints_[index].distance; }

    // The point at `distance` (clamped to the line). `segment` is a hint carried between calls so
    // that walking forward costs constant time; any value is valid.
    glm::vec3 PointAt(float distance, size_t& segment) const;

private:
    struct Waypoint {
        glm::vec3 point;
        float distance;  // beside its point: a step reads one cache line
    };
    std::vector<Waypoint> waypoints_;
};

}  // namespace engine
