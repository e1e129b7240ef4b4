#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class GameObject;
class Component;

// A handle to a tween of the TweenService. Copyable and weak: once the tween is killed (or killed
// itself after completing, the default) every call does nothing and the queries report it gone.
// Setters return the handle for chaining: service.LocalMoveY(t, 0, 0.38f).SetEase(Ease::OutBack).
//
// Defaults: ease OutQuad, no delay, one loop, time scale 1, scaled game time, killed on completion.
// A tween captures its start value when it starts (after its delay); a transform tween is killed
// without callbacks as soon as its object is destroyed.
class Tween {
public:
    Tween() = default;

    bool active() const;     // exists: not killed
    bool playing() const;    // active, not paused, not complete
    bool complete() const;   // reached its end (only seen with SetAutoKill(false))
    float duration() const;  // of one loop, without the delay
    double elapsed() const;  // since the start of the delay
    float timeScale() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 loops forever; ignored for sequences.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value (for rotations: a rotation after the start one).
    Tween& SetRelative(bool relative = true);
    // Takes effect at once, also mid-way: the rest plays at the new speed.
    Tween& SetTimeScale(float scale);
    // Keeps the tween after it completes, so that it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // Runs on unscaled frame time (keeps moving while the game's time scale is 0).
    Tween& SetUnscaledTime(bool unscaled = true);
    // Kills the tween, without callbacks, when the object is destroyed.
    Tween& SetTarget(GameObject& target);
    Tween& SetTarget(Component& target);
    Tween& OnComplete(std::function<void()> callback);
    // Path tweens: called with k for every waypoint passed, in order; waypoint 0 is where the
    // transform was when the tween started, so k >= 1 means that given point k - 1 was passed.
    Tween& OnWaypoint(std::function<void(int)> callback);

    void Pause();
    void Play();  // forward, from where it is
    // Back to the start (the target takes its start value again) and plays again, delay included.
    void Restart();
    // With complete, jumps to the end first and runs the completion callbacks (unless the target
    // object is destroyed: then the tween just ends).
    void Kill(bool complete = false);
    void Complete();

    // Captures the start values now instead of at the first step.
    void ForceInit();
    // Path tweens: the length from the start position through every point (after ForceInit or start).
    float PathLength() const;

protected:
    friend class TweenService;
    friend class Sequence;
    Tween(const std::shared_ptr<detail::TweenCore>& core, uint32_t index);
    detail::TweenData* Data() const;
    std::shared_ptr<detail::TweenCore> Core() const { return core_.lock(); }

    std::weak_ptr<detail::TweenCore> core_;
    uint32_t index_ = detail::kNoTween;
    uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks, built before it starts playing. A tween added to a sequence
// is played by it (its own pause and time scale no longer apply); it must not have started yet.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    float length() const;  // the sequence's duration so far

private:
    friend class TweenService;
    using Tween::Tween;
    Sequence& Add(double at, const Tween& tween);
};

}  // namespace engine
