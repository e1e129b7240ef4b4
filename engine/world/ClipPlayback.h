#pragma once
#include <functional>
#include <memory>

#include "engine/world/AnimationClip.h"
#include "engine/world/ClipBinding.h"

namespace engine {

// One clip playing on an object: where it is, whether it still runs, and the events it passes.
// Shared by the clip player and the animator.
class ClipPlayback {
public:
    // Starts `clip` on `root` at `time` seconds and puts its pose there at once (without `pose` it
    // finds no objects and puts no pose: then Advance must be told the same).
    void Start(std::shared_ptr<const AnimationClip> clip, GameObject& root, float time = 0.0f,
               bool pose = true);
    void Stop();

    const AnimationClip* clip() const { return clip_.get(); }
    bool playing() const { return playing_; }
    // Changes with every Start and Stop.
    unsigned generation() const { return generation_; }
    float time() const { return time_; }
    // Position within the clip, 0..1 (a clip of length 0 is always at 0).
    float normalizedTime() const;

    // Moves by `seconds` of clip time (negative runs backwards, without events), puts the pose on the
    // objects and calls `onEvent` for every event passed, in order. A looping clip wraps; any other
    // stops at its end (or start) and holds its last pose. Events passed in the same step are not
    // delivered once `onEvent` has started or stopped a clip on this playback. Without `pose` the
    // time and the events move but the objects keep their pose (nobody looks at it).
    void Advance(float seconds, const std::function<void(const AnimationEvent&)>& onEvent, bool pose = true);

private:
    // Events in [from, to), or [from, to] when `closed`; false when a callback restarted the playback.
    // Most clips have no events: that test stays inline.
    bool Fire(float from, float to, bool closed, const std::function<void(const AnimationEvent&)>& onEvent) {
        return clip_->events.empty() || FireEvents(from, to, closed, onEvent);
    }
    bool FireEvents(float from, float to, bool closed,
                    const std::function<void(const AnimationEvent&)>& onEvent);

    std::shared_ptr<const AnimationClip> clip_;
    ClipBinding binding_;
    float time_ = 0.0f;
    bool playing_ = false;
    unsigned generation_ = 0;  // changes with every Start and Stop
};

// Gives `event` to every AnimationEventReceiver component of `object`, in component order.
void DeliverAnimationEvent(GameObject& object, const AnimationEvent& event);

}  // namespace engine
