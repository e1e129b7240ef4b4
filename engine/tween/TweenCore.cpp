/*
 * Runs the tweens of a service from a pool of reusable slots. Step advances the top-level tweens:
 * Advance adds the time, Goto turns it into a loop fraction and Apply or ApplyPath writes the
 * eased value, while GotoSequence drives the children of a sequence by calling Goto on them.
 * Callbacks may restart or kill the very tween that is running, so code that calls them compares
 * the slot's epoch before and after and stops if it changed. Killed slots stay in place until the
 * end of a Step, which keeps references held further up the call stack valid.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::detail {

namespace {

constexpr double kTimeEpsilon = 1e-6;

glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// The vec4 keeps w last, while this quaternion constructor takes it first.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// With axes 0b010, y comes from value while x and z stay as they are in current.
glm::vec3 Masked(const glm::vec3& value, const glm::vec3& current, uint8_t axes) {
    if (axes == 0b111)
        return value;
    glm::vec3 out = current;
    for (int axis = 0; axis < 3; ++axis)
        if (axes & (1 << axis))
            out[axis] = value[axis];
    return out;
}

// Tween callbacks never break the frame: a throwing one is logged and the tween goes on.
template <class Fn, class... Args>
void Invoke(const Fn& fn, Args... args) {
    if (!fn)
        return;
    try {
        fn(args...);
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("A tween callback failed with an unknown exception");
    }
}

}  // namespace

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. The infinity of
// an endless tween keeps Advance from ever finishing it.
double TweenData::FullDuration() const {
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    const double length = kind == TweenKind::Sequence ? sequenceLength : double(duration);
    return double(delay) + length * double(loops);
}

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

uint32_t TweenCore::Create(TweenKind kind, float duration) {
    if (free_.empty()) {
        const auto base = uint32_t(chunks_.size() * kChunk);
        chunks_.push_back(std::make_unique<std::array<TweenData, kChunk>>());
        // Pushed from high to low, so that the slots of a new chunk are handed out from its lowest
        // index up.
        for (uint32_t i = kChunk; i-- > 0;) {
            At(base + i).index = base + i;
            free_.push_back(base + i);
        }
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    TweenData& data = At(index);
    data.state = TweenData::State::Active;
    data.kind = kind;
    data.duration = std::max(duration, 0.0f);
    data.perSecond = data.duration > 0.0f ? 1.0 / data.duration : 0.0;
    running_.push_back(index);
    return index;
}

// An empty handle's index, kNoTween, lies beyond the chunks and is turned away here. A killed
// tween is hidden at once, even before its slot is freed.
TweenData* TweenCore::Find(uint32_t index, uint32_t generation) {
    if (index / kChunk >= chunks_.size())
        return nullptr;
    TweenData& data = At(index);
    return data.generation == generation && data.state == TweenData::State::Active ? &data : nullptr;
}

void TweenCore::Step(float dt, float unscaledDt) {
    const size_t count = running_.size();  // tweens created by callbacks start with the next step
    for (size_t i = 0; i < count; ++i) {
        // Read by position and copied, because a callback that creates a tween may reallocate
        // running_.
        const uint32_t index = running_[i];
        const TweenData& data = At(index);
        Advance(index, double(data.unscaled ? unscaledDt : dt) * double(data.timeScale));
    }
    // Ended and adopted tweens leave the list before any slot is freed. A slot can then be reused
    // without its index standing in running_ twice.
    std::erase_if(running_, [this](uint32_t index) {
        const TweenData& data = At(index);
        return data.state != TweenData::State::Active || data.parent != kNoTween;
    });
    for (uint32_t index : killed_)
        Free(index);
    killed_.clear();
}

void TweenCore::Advance(uint32_t index, double dt) {
    TweenData& data = At(index);
    // An earlier tween's callback in this same pass may have killed this one or moved it into a
    // sequence.
    if (data.state != TweenData::State::Active || data.parent != kNoTween)
        return;
    // Checked before the pause test, so a paused tween whose target is gone is cleaned up too.
    if (data.target.Over()) {
        Kill(data, false);
        return;
    }
    if (!data.playing || data.complete)
        return;
    const double full = data.FullDuration();
    data.elapsed += dt;
    // Summed frame times may fall just short of the end: 0.9999995 of 1 s finishes now instead of
    // one frame later.
    const bool finishing = data.elapsed >= full - kTimeEpsilon;
    if (finishing)
        data.elapsed = full;
    const uint32_t epoch = data.epoch;
    Goto(data, data.elapsed);
    if (!finishing || data.epoch != epoch)
        return;
    Finish(data);
    // If onComplete restarted the tween, the epoch has changed and the tween lives on.
    if (data.epoch == epoch && data.autoKill)
        Kill(data, false);
}

void TweenCore::Goto(TweenData& data, double time) {
    if (time < data.delay)
        return;  // still waiting: nothing is touched before the tween starts
    if (!data.started)
        Startup(data);
    const double local = time - data.delay;
    if (data.kind == TweenKind::Sequence) {
        GotoSequence(data, local);
        return;
    }
    float fraction = 1.0f;
    if (data.duration > 0.0f) {
        const double cycles = local * data.perSecond;
        if (data.loops == 1) {
            // A duration of 0 skips all this and shows the end value at once.
            fraction = float(std::min(cycles, 1.0));
        } else {
            // With duration 2 and two yoyo loops, local time 3.5 gives 1.75 cycles: loop 1,
            // fraction 0.75, mirrored to 0.25. At time 4 the loop is held at 1 and the fraction at
            // 1, so the tween ends mirrored to 0, on its start value.
            double cycle = std::floor(cycles);
            if (data.loops >= 0 && cycle >= data.loops)
                cycle = data.loops - 1;  // the end of the last loop
            fraction = float(std::min(cycles - cycle, 1.0));
            if (data.loopType == LoopType::Yoyo && (int64_t(cycle) & 1))
                fraction = 1.0f - fraction;
        }
    }
    Apply(data, fraction);
}

void TweenCore::GotoSequence(TweenData& data, double time) {
    const double previous = data.lastTime;
    // Stored before any callback runs, so that a Restart from inside one can set it back to -1
    // without being overwritten.
    data.lastTime = time;
    const uint32_t epoch = data.epoch;
    for (size_t i = 0; i < data.items.size(); ++i) {
        SequenceItem& item = data.items[i];
        if (item.tween == kNoTween) {
            // Fires once, in the pass that crosses its time. As lastTime begins at -1, a callback
            // at 0 fires in the first pass.
            if (previous < item.at && item.at <= time)
                Invoke(item.callback);
        } else if (time >= item.at) {
            TweenData* child = Find(item.tween, item.generation);
            // Skipping completed children keeps their onComplete from running again in later
            // passes. A child whose target is gone is passed over while the rest of the sequence
            // plays on.
            if (!child || child->complete || child->target.Over())
                continue;
            const double full = child->FullDuration();
            // Derived from the sequence's time rather than summed: a child placed at 1 with length
            // 2 is at 1.5 when the sequence is at 2.5, and is held at 2 from time 3 on.
            child->elapsed = std::min(time - item.at, full);
            Goto(*child, child->elapsed);
            if (data.epoch != epoch)
                return;
            if (child->elapsed >= full)
                Finish(*child);
        }
        if (data.epoch != epoch)
            return;  // a callback restarted or killed the sequence
    }
}

void TweenCore::Startup(TweenData& data) {
    // Stays set through a Restart, which therefore replays from the values captured the first
    // time.
    data.started = true;
    Transform* t = data.transform;
    switch (data.kind) {
        case TweenKind::Position:
            data.from = glm::vec4(t->position(), 0.0f);
            break;
        case TweenKind::LocalPosition:
            data.from = glm::vec4(t->localPosition(), 0.0f);
            break;
        case TweenKind::LocalScale:
            data.from = glm::vec4(t->localScale(), 0.0f);
            break;
        case TweenKind::Rotation:
            data.from = FromQuat(t->rotation());
            break;
        case TweenKind::LocalRotation:
            data.from = FromQuat(t->localRotation());
            break;
        case TweenKind::Value:
            data.from = data.getter ? data.getter() : glm::vec4(0.0f);
            break;
        case TweenKind::Path:
            data.path.Assign(t->position(), data.points);
            data.pathLength = data.path.length();
            data.lastWaypoint = int(data.path.size()) - 1;
            RewindPath(data);
            return;
        // Children capture their own start when the timeline reaches them, so a later one begins
        // where an earlier one left the object.
        case TweenKind::Sequence:
            return;
    }
    const bool rotation = data.kind == TweenKind::Rotation || data.kind == TweenKind::LocalRotation;
    if (!data.relative)
        data.to = data.endValue;
    else if (rotation)
        data.to = FromQuat(ToQuat(data.from) * ToQuat(data.endValue));
    else
        data.to = data.from + data.endValue;
}

void TweenCore::Apply(TweenData& data, float fraction) {
    if (data.kind == TweenKind::Path) {
        ApplyPath(data, fraction);
        return;
    }
    const float e = Evaluate(data.ease, fraction);
    // The ends are taken as stored, because mixing could miss them by rounding. Back curves give e
    // outside 0 to 1, and the mix then runs past the end or behind the start.
    const glm::vec4 value = e == 1.0f ? data.to : e == 0.0f ? data.from : glm::mix(data.from, data.to, e);
    Transform* t = data.transform;
    switch (data.kind) {
        case TweenKind::Position:
            // Axes outside the mask are read afresh each time, so something else can move them
            // meanwhile; with all three axes written, that read is skipped.
            t->SetPosition(Masked(value, data.axes == 0b111 ? glm::vec3(value) : t->position(), data.axes));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(Masked(value, t->localPosition(), data.axes));
            break;
        case TweenKind::LocalScale:
            t->SetLocalScale(glm::vec3(value));
            break;
        case TweenKind::Rotation:
            t->SetRotation(glm::normalize(glm::slerp(ToQuat(data.from), ToQuat(data.to), e)));
            break;
        case TweenKind::LocalRotation:
            t->SetLocalRotation(glm::normalize(glm::slerp(ToQuat(data.from), ToQuat(data.to), e)));
            break;
        case TweenKind::Value:
            Invoke(data.setter, value);
            break;
        case TweenKind::Path:
        case TweenKind::Sequence:
            break;
    }
}

void TweenCore::ApplyPath(TweenData& data, float fraction) {
    const float length = data.pathLength;
    const float distance = Evaluate(data.ease, fraction) * length;
    // While the distance stays within the cached segment, the polyline is not searched.
    if (!data.span.Holds(distance))
        data.span = data.path.SpanAt(distance, data.segment);
    // A negative distance from InBack extends the first segment backwards, while an overshoot from
    // OutBack stays on the last point.
    data.transform->SetPosition(data.span.At(distance));
    if (!data.onWaypoint)
        return;
    // Every waypoint up to the one just passed, in order, also when a frame crosses several.
    const float reach = distance + length * 1e-6f;
    const uint32_t epoch = data.epoch;
    // With waypoints at 0, 3 and 7 and distance 5, this reports 0 and 1 and then waits for 7. At
    // fraction 1 the rest are reported whatever the rounding.
    while (data.reported < data.lastWaypoint && (fraction >= 1.0f || data.nextReport <= reach)) {
        const int next = ++data.reported;
        // Set before the callback, since a Restart inside it resets these fields and must have the
        // last word.
        data.nextReport = next < data.lastWaypoint ? data.path.distanceTo(size_t(next + 1)) : 0.0f;
        Invoke(data.onWaypoint, next);
        if (data.epoch != epoch)
            return;  // the callback restarted or killed this tween
    }
}

void TweenCore::RewindPath(TweenData& data) {
    data.segment = 0;
    // A default span holds no distance, so the next step has to look its segment up again.
    data.span = {};
    data.reported = -1;
    data.nextReport = 0.0f;
}

void TweenCore::Finish(TweenData& data) {
    // Set before the callback, so that a Restart inside onComplete can clear it.
    data.complete = true;
    Invoke(data.onComplete);
}

void TweenCore::Rewind(TweenData& data) {
    if (!data.started || data.target.Over())
        return;
    switch (data.kind) {
        case TweenKind::Sequence:
            // Undone from last to first: when several children move the same object, the earliest
            // one's start value is written last and remains.
            for (auto item = data.items.rbegin(); item != data.items.rend(); ++item) {
                TweenData* child = item->tween == kNoTween ? nullptr : Find(item->tween, item->generation);
                if (!child)
                    continue;
                Rewind(*child);
                child->elapsed = 0.0;
                child->complete = false;
            }
            data.lastTime = -1.0;
            break;
        case TweenKind::Path:
            data.transform->SetPosition(data.path.waypoint(0));
            RewindPath(data);
            break;
        default:
            // Fraction 0 evaluates to 0 on every curve, so this writes the captured start value,
            // through the setter for a value tween.
            Apply(data, 0.0f);
            break;
    }
}

void TweenCore::Restart(TweenData& data) {
    // Tells a pass of this tween still running further up the stack to stop.
    ++data.epoch;
    Rewind(data);
    data.elapsed = 0.0;
    data.lastTime = -1.0;
    data.complete = false;
    data.playing = true;
}

void TweenCore::Kill(TweenData& data, bool complete) {
    if (data.state != TweenData::State::Active)
        return;
    // A tween whose target is gone ends as Advance ends it: silently, without touching the target.
    if (complete && !data.complete && data.loops >= 0 && !data.target.Over()) {
        // Jumping to the end runs callbacks. If one restarts or kills the tween, the epoch moves
        // on and this kill goes no further.
        const uint32_t epoch = data.epoch;
        data.elapsed = data.FullDuration();
        Goto(data, data.elapsed);
        if (data.epoch != epoch)
            return;
        Finish(data);
        if (data.state != TweenData::State::Active)
            return;
    }
    ++data.epoch;
    data.state = TweenData::State::Killed;
    // Queued once per life, as the state check at the top turns away a second kill; a slot queued
    // twice would be handed out twice.
    killed_.push_back(data.index);
    // Children end with their sequence, since Step no longer runs them on their own.
    for (auto& item : data.items)
        if (TweenData* child = item.tween == kNoTween ? nullptr : Find(item.tween, item.generation))
            Kill(*child, false);
}

void TweenCore::KillAll() {
    // Killing without completion runs no tween callbacks, so no chunk is added during the loop.
    for (auto& chunk : chunks_)
        for (auto& data : *chunk)
            if (data.state == TweenData::State::Active)
                Kill(data, false);
}

bool TweenCore::Adopt(uint32_t sequence, uint32_t child, double at) {
    TweenData& seq = At(sequence);
    TweenData& data = At(child);
    // A tween that has begun or already has a parent is refused before anything is changed.
    if (sequence == child || seq.started || data.parent != kNoTween || data.started || data.elapsed > 0.0)
        return false;
    // Having a parent is also what makes the next Step drop the child from running_.
    data.parent = sequence;
    data.playing = true;
    // Must come before FullDuration below, which would otherwise make the sequence infinitely
    // long.
    if (data.loops < 0)
        data.loops = 1;  // a tween inside a sequence cannot loop forever
    SequenceItem item;
    item.at = at;
    item.tween = child;
    item.generation = data.generation;
    Insert(seq, std::move(item), at + data.FullDuration());
    seq.lastStart = at;
    return true;
}

bool TweenCore::AddCallback(uint32_t sequence, double at, std::function<void()> callback) {
    TweenData& seq = At(sequence);
    if (seq.started || !callback)
        return false;
    SequenceItem item;
    item.at = at;
    item.callback = std::move(callback);
    Insert(seq, std::move(item), at);
    return true;
}

bool TweenCore::AddInterval(uint32_t sequence, double seconds) {
    TweenData& seq = At(sequence);
    if (seq.started)
        return false;
    // Adds no item, only length, so what is appended next starts later.
    seq.sequenceLength += std::max(seconds, 0.0);
    seq.duration = float(seq.sequenceLength);
    return true;
}

void TweenCore::Insert(TweenData& sequence, SequenceItem item, double end) {
    // Items stay sorted by start time; equal times keep the order they were added in.
    auto pos = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.at,
                                [](double t, const SequenceItem& other) { return t < other.at; });
    sequence.items.insert(pos, std::move(item));
    // An item that ends before the present end leaves the length alone: one ending at 2 in a
    // sequence of 3 keeps it at 3.
    sequence.sequenceLength = std::max(sequence.sequenceLength, end);
    sequence.duration = float(sequence.sequenceLength);
}

// Walks the whole pool, and counts paused tweens and the children of sequences as well.
size_t TweenCore::activeCount() const {
    size_t count = 0;
    for (const auto& chunk : chunks_)
        for (const auto& data : *chunk)
            count += data.state == TweenData::State::Active;
    return count;
}

void TweenCore::Free(uint32_t index) {
    TweenData& data = At(index);
    // Keep the storage of the vectors for the next tween in this slot.
    auto points = std::move(data.points);
    auto items = std::move(data.items);
    auto path = std::move(data.path);
    points.clear();
    items.clear();
    // Carried over the reset and raised by one, which cuts off every handle to the old tween.
    const uint32_t generation = data.generation + 1;
    // Resetting the slot also destroys its callbacks and whatever they captured.
    data = TweenData{};
    data.index = index;
    data.generation = generation;
    data.points = std::move(points);
    data.items = std::move(items);
    data.path = std::move(path);
    free_.push_back(index);
}

}  // namespace engine::detail
