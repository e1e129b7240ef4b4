#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/reactive/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Polyline.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {

enum class TweenKind : uint8_t {
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    Value,
    Path,
    Sequence
};

constexpr uint32_t kNoTween = UINT32_MAX;

struct SequenceItem {
    double at = 0.0;
    uint32_t tween = kNoTween;  // with its generation; a callback when kNoTween
    uint32_t generation = 0;
    std::function<void()> callback;
};

// One slot of the pool. The fields read every frame come first.
struct TweenData {
    enum class State : uint8_t { Free, Active, Killed };
    State state = State::Free;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool playing = true;
    bool started = false;  // start values captured
    bool complete = false;
    bool autoKill = true;
    bool relative = false;
    bool unscaled = false;
    uint8_t axes = 0b111;  // moves: which of x, y, z are written
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t epoch = 0;  // bumped by Restart and Kill: callbacks that did either end the current pass
    uint32_t parent = kNoTween;
    int loops = 1;  // -1: forever
    float duration = 0.0f;
    double perSecond = 0.0;  // 1 / duration: a multiplication in the per-frame path
    float delay = 0.0f;
    float timeScale = 1.0f;
    double elapsed = 0.0;    // from the start of the delay
    double lastTime = -1.0;  // sequences: the time of the previous pass, for callbacks
    Transform* transform = nullptr;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::vec4 endValue{0.0f};  // as given (an offset when relative)
    Lifetime target;
    // Path: what a step needs, kept here so that most steps never touch the polyline's storage.
    Polyline::Span span;
    float pathLength = 0.0f;
    float nextReport = 0.0f;  // distance of the next waypoint to report
    int reported = -1;        // the last waypoint reported
    int lastWaypoint = 0;

    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    std::function<void()> onComplete;
    std::function<void(int)> onWaypoint;
    std::vector<glm::vec3> points;  // path: the given points
    Polyline path;
    size_t segment = 0;
    std::vector<SequenceItem> items;
    double sequenceLength = 0.0;
    double lastStart = 0.0;  // sequences: where Join places the next tween

    double FullDuration() const;  // delay and every loop; infinite when looping forever
};

// The pool of every tween of a service: slots in fixed-size chunks, so a slot never moves while a
// callback creates more tweens; free slots are reused, so a steady game allocates nothing per frame.
class TweenCore {
public:
    TweenCore();
    ~TweenCore();

    uint32_t Create(TweenKind kind, float duration);
    TweenData& At(uint32_t index) { return (*chunks_[index / kChunk])[index % kChunk]; }
    const TweenData& At(uint32_t index) const { return (*chunks_[index / kChunk])[index % kChunk]; }
    TweenData* Find(uint32_t index, uint32_t generation);

    void Step(float dt, float unscaledDt);
    void Startup(TweenData& data);
    void Restart(TweenData& data);
    void Kill(TweenData& data, bool complete);
    void KillAll();
    // Moves a top-level tween that has not started into `sequence` at time `at`.
    bool Adopt(uint32_t sequence, uint32_t child, double at);
    // Adds a callback at time `at` of a sequence that has not started.
    bool AddCallback(uint32_t sequence, double at, std::function<void()> callback);
    // Lengthens a sequence that has not started by `seconds` of nothing.
    bool AddInterval(uint32_t sequence, double seconds);
    size_t activeCount() const;

private:
    static constexpr uint32_t kChunk = 128;

    void Advance(uint32_t index, double dt);
    // Shows the tween as it is `time` seconds after the start of its delay (callbacks included).
    void Goto(TweenData& data, double time);
    void GotoSequence(TweenData& data, double time);
    void Apply(TweenData& data, float fraction);
    void ApplyPath(TweenData& data, float fraction);
    static void RewindPath(TweenData& data);
    void Finish(TweenData& data);
    void Rewind(TweenData& data);
    void Free(uint32_t index);
    void Insert(TweenData& sequence, SequenceItem item, double end);

    std::vector<std::unique_ptr<std::array<TweenData, kChunk>>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;  // top-level tweens in creation order
    std::vector<uint32_t> killed_;   // freed at the end of the next Step, never inside a callback
};

}  // namespace detail
}  // namespace engine
