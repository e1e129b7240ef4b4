#pragma once
#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

// Straight segments through a list of waypoints, walked by distance from the first one.
class Polyline {
public:
    // Waypoint 0 is `start`, followed by `points`. Reuses the storage of an earlier path. `lengths`,
    // when given, are the points' SegmentLengths, for a line that starts anywhere before the same
    // points: only the first segment is measured then, with the same sums.
    void Assign(const glm::vec3& start, std::span<const glm::vec3> points,
                std::span<const double> lengths = {});
    // The distance from each point to the next.
    static std::vector<double> SegmentLengths(std::span<const glm::vec3> points);

    float length() const { return waypoints_.empty() ? 0.0f : waypoints_.back().distance; }
    size_t size() const { return waypoints_.size(); }
    const glm::vec3& waypoint(size_t index) const { return waypoints_[index].point; }
    // Distance along the line from waypoint 0 to waypoint `index`.
    float distanceTo(size_t index) const { return waypoints_[index].distance; }

    // One straight segment, kept by a walker so that most steps do not look at the line at all.
    struct Span {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float start = 0.0f;
        float end = -1.0f;  // an empty span holds no distance
        float perUnit = 0.0f;

        bool Holds(float distance) const { return distance >= start && distance <= end; }
        glm::vec3 At(float distance) const {
            return distance >= end ? to : from + (to - from) * ((distance - start) * perUnit);
        }
    };

    // The segment holding `distance` (clamped to the line). `segment` is a hint carried between
    // calls so that walking forward costs constant time; any value is valid.
    Span SpanAt(float distance, size_t& segment) const;
    glm::vec3 PointAt(float distance, size_t& segment) const {
        return SpanAt(distance, segment).At(std::clamp(distance, 0.0f, length()));
    }

private:
    struct Waypoint {
        glm::vec3 point;
        float distance;  // beside its point: a step reads one cache line
    };
    std::vector<Waypoint> waypoints_;
};

}  // namespace engine
