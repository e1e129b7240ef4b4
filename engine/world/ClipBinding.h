#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class AnimationClip;
class ColourTarget;

// A clip's curves tied to the objects they drive below one animated object, found once by path.
// Objects or colour targets that are missing, or destroyed later, are skipped.
class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(const AnimationClip& clip, GameObject& root);

    // Puts the clip's values at `time` (seconds, clamped to the clip) onto the bound objects.
    void Apply(float time) const;

private:
    // Raw pointers beside weak handles: a handle that has not expired vouches for its pointer, without
    // the cost of locking it on every frame.
    struct Target {
        GameObjectRef handle;
        GameObject* object = nullptr;
        std::weak_ptr<Component> colourOwner;
        ColourTarget* colour = nullptr;
    };
    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;  // one per curve of the clip
};

}  // namespace engine
