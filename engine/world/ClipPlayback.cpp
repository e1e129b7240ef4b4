/*
 * Moves a time position through one clip, poses the bound objects and reports the events passed.
 * Start sets clip, binding and time; Advance then updates time and pose before firing events, so a
 * callback sees the finished step and may itself call Start or Stop. The generation counter tells
 * the event loop that this happened.
 */
#include "engine/world/ClipPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A step spanning more loops than this (a long frame over a very short clip) delivers the events of
// this many loops only.
constexpr int kMaxLoopsPerStep = 8;

}  // namespace

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, GameObject& root, float time, bool pose) {
    ++generation_;
    clip_ = std::move(clip);
    binding_ = clip_ && pose ? ClipBinding(*clip_, root) : ClipBinding();
    playing_ = clip_ != nullptr;
    time_ = clip_ ? std::clamp(time, 0.0f, clip_->length) : 0.0f;
    binding_.Apply(time_);
}

void ClipPlayback::Stop() {
    // Clip and time stay, so the position can still be read after stopping.
    ++generation_;
    playing_ = false;
}

float ClipPlayback::normalizedTime() const {
    return clip_ && clip_->length > 0.0f ? time_ / clip_->length : 0.0f;
}

bool ClipPlayback::FireEvents(float from, float to, bool closed,
                              const std::function<void(const AnimationEvent&)>& onEvent) {
    const unsigned generation = generation_;
    const auto clip = clip_;  // stays alive while a callback replaces it
    for (const auto& event : clip->events) {
        // An event exactly at the end of an open span waits for the next step, which begins there,
        // so it fires once: 0.5 is left out of 0.4 to 0.5 and fires in 0.5 to 0.6.
        if (event.time > to || (!closed && event.time == to))
            break;  // events are in time order
        if (event.time < from)
            continue;
        if (onEvent)
            onEvent(event);
        if (generation_ != generation)
            return false;
    }
    return true;
}

void ClipPlayback::Advance(float seconds, const std::function<void(const AnimationEvent&)>& onEvent,
                           bool pose) {
    if (!playing_ || !clip_ || seconds == 0.0f)
        return;
    const float length = clip_->length;
    // Keeps a zero length away from the fmod calls below, which would give NaN.
    if (length <= 0.0f) {
        if (!clip_->loop)
            playing_ = false;
        return;
    }
    if (seconds < 0.0f) {
        time_ += seconds;
        if (time_ < 0.0f) {
            if (clip_->loop) {
                // fmod keeps the sign: at length 1, -0.3 becomes 0.7.
                time_ = std::fmod(time_, length) + length;
            } else {
                time_ = 0.0f;
                playing_ = false;
            }
        }
        if (pose)
            binding_.Apply(time_);
        return;
    }
    float end = time_ + seconds;
    if (!clip_->loop) {
        // The last span is closed, so an event at the very end still fires.
        const bool finished = end >= length;
        if (finished)
            end = length;
        const float from = time_;
        time_ = end;
        if (finished)
            playing_ = false;
        if (pose)
            binding_.Apply(time_);
        Fire(from, end, finished, onEvent);
        return;
    }
    float from = time_;
    time_ = end >= length ? std::fmod(end, length) : end;
    if (pose)
        binding_.Apply(time_);
    int loops = 0;
    // With length 1, going from 0.8 by 1.5 gives end 2.3: it fires 0.8 to 1, then 0 to 1, then 0
    // to 0.3.
    while (end >= length) {
        if (loops++ < kMaxLoopsPerStep && !Fire(from, length, true, onEvent))
            return;
        end -= length;
        from = 0.0f;
        // Drops the remaining whole loops, so the last span ends at the stored time: 20.25 is
        // 12.25 after eight loops, then 0.25.
        if (loops >= kMaxLoopsPerStep)
            end = std::fmod(end, length);
    }
    Fire(from, end, false, onEvent);
}

void DeliverAnimationEvent(GameObject& object, const AnimationEvent& event) {
    // A receiver may add or remove components: walk a copy.
    const auto components = object.components();
    // The copy can still hold a component that an earlier receiver destroyed, hence the check
    // before each call.
    for (const auto& component : components)
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get());
            receiver && !component->destroyed())
            receiver->OnAnimationEvent(event);
}

}  // namespace engine
