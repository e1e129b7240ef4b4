#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/world/ClipPlayback.h"

namespace engine {

// Plays clips by name on its object and the object's children, one at a time, on scaled game time.
// In files:
//   { "type": "Animation", "clips": ["Animations/Customer_Idle", "Animations/Customer_Walk"],
//     "clip": "Customer_Idle", "playAutomatically": true }
// A clip is named by the last part of its path. Events of the playing clip go to the
// AnimationEventReceiver components of this object.
class Animation : public Component {
public:
    std::string clip;  // the default clip, played by Play() and automatically when enabled
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    // Replaces the clips with those at these resource paths (missing ones are logged and left out).
    void SetClips(const std::vector<std::string>& paths);
    const AnimationClip* GetClip(std::string_view name) const;
    size_t clipCount() const { return clips_.size(); }

    // Plays the clip from its start, unless it is the clip already playing, which goes on where it
    // is. False when there is no clip of that name.
    bool Play(std::string_view name);
    bool Play();
    void Stop();
    bool isPlaying() const { return playback_.playing(); }
    // Changes whenever a clip starts or is stopped: a caller that knows what it started can tell
    // that it still plays without comparing names.
    unsigned playbackChanges() const { return playback_.generation(); }
    bool IsPlaying(std::string_view name) const { return playback_.playing() && current_ == name; }
    // The clip playing or last played, or empty.
    const std::string& currentClip() const { return current_; }
    // The playing clip's position, 0..1.
    float normalizedTime() const { return playback_.normalizedTime(); }

    // Playback speed of every clip (1 = as authored, 0.2 = five times slower).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Puts the clip's pose at `normalizedTime` (0..1) on the objects at once, without events; when
    // that clip is playing it goes on from there.
    bool Sample(std::string_view name, float normalizedTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> clips_;
    ClipPlayback playback_;
    // Made once instead of at every step.
    std::function<void(const AnimationEvent&)> deliverEvent_ = [this](const AnimationEvent& event) {
        DeliverAnimationEvent(gameObject(), event);
    };
    std::string current_;
    float speed_ = 1.0f;
};

}  // namespace engine
