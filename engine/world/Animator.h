#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/world/ClipPlayback.h"

namespace engine {

// A named state of an animator: the clip it plays and the state's own speed.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

// Plays one of its named states at a time on its object and the object's children, on scaled game
// time; enabling it starts the default state again. In files:
//   { "type": "Animator", "defaultState": "Walk",
//     "states": [ { "name": "Walk", "clip": "Animations/Robber_Walk" },
//                 { "name": "Attack", "clip": "Animations/Robber_Attack", "speed": 1.5 } ] }
// Events of the playing clip go to the AnimationEventReceiver components of this object.
class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    std::string defaultState;
    float speed = 1.0f;  // multiplies every state's speed

    void AddState(AnimatorState state);
    // Replaces the states (each clip read from its resource path; a missing clip is logged and the
    // state keeps playing nothing).
    void SetStates(std::vector<AnimatorState> states);
    bool HasState(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }

    // Switches to `state`. With `normalizedTime` (0..1) it plays from there, its pose put on the
    // objects at once; without, it starts from the beginning, unless it is the current state, which
    // goes on. False when there is no state of that name.
    bool Play(std::string_view state, float normalizedTime = kKeepTime);
    // The current state, or empty.
    const std::string& currentState() const { return current_; }
    bool IsInState(std::string_view state) const { return current_ == state; }
    // The current state's position in its clip, 0..1.
    float normalizedTime() const { return playback_.normalizedTime(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* Find(std::string_view name) const;

    std::vector<AnimatorState> states_;
    ClipPlayback playback_;
    std::string current_;
    float stateSpeed_ = 1.0f;
};

}  // namespace engine
