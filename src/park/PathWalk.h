#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <span>

#include "engine/tween/Polyline.h"

namespace engine {
class Transform;
}

// One walk of a path: from where the walker stands at its first step through the path's points, in
// a given time that the walker's time scale stretches or shrinks. Reports every point passed, in
// order. Its sums are those the engine's path tween made, so a walk ends on the same frame as one.
class PathWalk {
public:
    // Point `k` of the path was reached; the callback may begin, rewind or end the walk.
    using OnReach = std::function<void(size_t k)>;

    // A new walk through `points` taking `seconds`; a walk without points is over at once. The points
    // and their `lengths` (Polyline::SegmentLengths) must stay valid while it lasts.
    void Begin(std::span<const glm::vec3> points, std::span<const double> lengths, float seconds);
    // Back to the start: the walker is put back there when it had started.
    void Rewind(engine::Transform& walker);
    void End();
    // Not over yet: the walk's time has not run out.
    bool active() const { return active_; }

    // Moves the walker on by `seconds` of the walk's time and reports the points passed.
    void Step(engine::Transform& walker, double seconds, const OnReach& onReach);

private:
    void Start(const glm::vec3& from);
    void Place(engine::Transform& walker, float fraction, const OnReach& onReach);
    void ResetReports();

    std::span<const glm::vec3> points_;
    std::span<const double> lengths_;
    engine::Polyline line_;  // the start, then the points
    bool active_ = false;
    bool started_ = false;
    uint32_t epoch_ = 0;  // bumped by Begin, Rewind and End: a callback that did one ends the step
    float seconds_ = 0.0f;
    double perSecond_ = 0.0;
    double elapsed_ = 0.0;
    float length_ = 0.0f;
    int lastWaypoint_ = 0;  // waypoint 0 is the start, waypoint k + 1 the path's point k
    int reported_ = -1;
    float nextReport_ = 0.0f;
    size_t segment_ = 0;  // hint for the line's segment lookup
    engine::Polyline::Span span_;
};
