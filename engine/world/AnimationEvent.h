#pragma once
#include <string>

namespace engine {

// A call that a clip makes when its playback passes `time` (seconds into the clip).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// Implemented by components that take the events of the clips played on their own object (by an
// Animation or an Animator there): each receiver on the object gets every event, in component order,
// and answers the names it knows (the robber's attack clip calls "DoParkBrokenEff").
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
