/*
 * Turns elapsed time into a position on a polyline and reports the points passed. Begin only
 * stores the points and the duration; the first Step builds the line from where the walker then
 * stands, and Place moves the walker before it reports. Callbacks may replace the walk in
 * mid-step, which Step and Place notice by comparing epoch_ with the value they saw before.
 */
#include "park/PathWalk.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace {

constexpr double kTimeEpsilon = 1e-6;
// A point counts as passed this little before the walk gets there (rounding of the sums).
constexpr float kReachSlack = 1e-6f;

}  // namespace

void PathWalk::Begin(std::span<const glm::vec3> points, std::span<const double> lengths, float seconds) {
    ++epoch_;
    points_ = points;
    lengths_ = lengths;
    active_ = !points.empty();
    started_ = false;
    seconds_ = std::max(seconds, 0.0f);
    // A walk of no duration gets rate 0, and Step then takes the fraction as 1, so it ends in its
    // first step.
    perSecond_ = seconds_ > 0.0f ? 1.0 / seconds_ : 0.0;
    elapsed_ = 0.0;
}

void PathWalk::End() {
    ++epoch_;
    active_ = false;
}

void PathWalk::Rewind(engine::Transform& walker) {
    if (!active_)
        return;
    ++epoch_;
    // Before the first step there is no line yet, so there is no start to go back to.
    if (started_) {
        walker.SetPosition(line_.waypoint(0));
        ResetReports();
    }
    elapsed_ = 0.0;
}

void PathWalk::ResetReports() {
    segment_ = 0;
    span_ = {};
    // Waypoint 0, the start, is counted first but never reported.
    reported_ = -1;
    nextReport_ = 0.0f;
}

void PathWalk::Start(const glm::vec3& from) {
    started_ = true;
    line_.Assign(from, points_, lengths_);
    length_ = line_.length();
    lastWaypoint_ = static_cast<int>(line_.size()) - 1;
    ResetReports();
}

void PathWalk::Step(engine::Transform& walker, double seconds, const OnReach& onReach) {
    if (!active_)
        return;
    const double full = double(seconds_);
    elapsed_ += seconds;
    // Ending a microsecond early keeps rounding in the summed time from costing an extra frame.
    const bool finishing = elapsed_ >= full - kTimeEpsilon;
    if (finishing)
        elapsed_ = full;
    if (!started_)
        Start(walker.position());
    const float fraction = seconds_ > 0.0f ? float(std::min(elapsed_ * perSecond_, 1.0)) : 1.0f;
    const uint32_t epoch = epoch_;
    Place(walker, fraction, onReach);
    // A walk begun or rewound by a callback must stay active.
    if (finishing && epoch_ == epoch)
        active_ = false;
}

// Every point up to the one just passed, in order, also when a step passes several.
void PathWalk::Place(engine::Transform& walker, float fraction, const OnReach& onReach) {
    const float distance = fraction * length_;
    if (!span_.Holds(distance))
        span_ = line_.SpanAt(distance, segment_);
    walker.SetPosition(span_.At(distance));
    const float reach = distance + length_ * kReachSlack;
    const uint32_t epoch = epoch_;
    // At full fraction the rest is reported whatever the rounding. With points at 3, 7 and 10, a
    // first step to distance 8 reports points 0 and 1.
    while (reported_ < lastWaypoint_ && (fraction >= 1.0f || nextReport_ <= reach)) {
        const int next = ++reported_;
        nextReport_ = next < lastWaypoint_ ? line_.distanceTo(size_t(next + 1)) : 0.0f;
        if (next > 0)
            onReach(size_t(next - 1));
        if (epoch_ != epoch)
            return;
    }
}
