/*
 * Ties each curve of a clip to a target object once, in the constructor, so that applying a time
 * needs no path lookups. Entry i of the target list belongs to curve i of the clip, so the curve
 * list must not change while the binding is in use. The clip is held by raw pointer: whoever owns
 * the binding must keep the clip alive, as ClipPlayback does with its shared pointer.
 */
#include "engine/world/ClipBinding.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/ColourTarget.h"

namespace engine {
namespace {

// The first live component that is also a ColourTarget wins. ColourTarget has no lifetime handle
// of its own, so the owning component is handed back through `owner` for later expiry checks.
ColourTarget* FindColourTarget(GameObject& object, std::weak_ptr<Component>& owner) {
    for (const auto& component : object.components())
        if (auto* target = dynamic_cast<ColourTarget*>(component.get()); target && !component->destroyed()) {
            owner = component;
            return target;
        }
    return nullptr;
}

// The rotation of Euler angles in degrees as EulerDegrees gives it (y, then x, then z), without the
// sines and cosines of axes at 0: clips mostly turn one axis, and this runs for every curve every frame.
glm::quat RotationFromEuler(const glm::vec3& degrees) {
    // glm's constructor takes w first, so this is the identity, and it is the result when all
    // three angles are 0.
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (degrees.y != 0.0f)
        q = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    if (degrees.x != 0.0f)
        q = q * glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    if (degrees.z != 0.0f)
        q = q * glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return q;
}

}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, GameObject& root) : clip_(&clip) {
    targets_.reserve(clip.curves.size());
    for (const auto& curve : clip.curves) {
        Target target;
        GameObject* object = curve.path.empty() ? &root : root.Find(curve.path);
        if (object) {
            target.handle = object->shared_from_this();
            target.object = object;
            if (curve.property == ClipProperty::Colour || curve.property == ClipProperty::Alpha)
                target.colour = FindColourTarget(*object, target.colourOwner);
        }
        // Pushed even when the object was not found: an empty target keeps later indices in step
        // with the curves.
        targets_.push_back(std::move(target));
    }
}

void ClipBinding::Apply(float time) const {
    if (!clip_)
        return;
    time = std::clamp(time, 0.0f, clip_->length);
    for (size_t i = 0; i < targets_.size(); ++i) {
        const ClipCurve& curve = clip_->curves[i];
        const Target& target = targets_[i];
        // The handle must be tested first, since the raw pointer may only be followed while the
        // handle has not expired.
        if (target.handle.expired() || target.object->destroyed())
            continue;
        GameObject* object = target.object;
        const glm::vec4 value = curve.Evaluate(time);
        Transform& transform = object->transform();
        switch (curve.property) {
            case ClipProperty::LocalPosition:
                transform.SetLocalPosition(glm::vec3(value));
                break;
            case ClipProperty::LocalRotation:
                transform.SetLocalRotation(RotationFromEuler(glm::vec3(value)));
                break;
            case ClipProperty::LocalScale:
                transform.SetLocalScale(glm::vec3(value));
                break;
            case ClipProperty::Colour:
            case ClipProperty::Alpha: {
                // When no colour target was found the weak pointer is empty, which also counts as
                // expired, so a null `colour` is never followed.
                if (target.colourOwner.expired() || target.colourOwner.lock()->destroyed())
                    break;
                glm::vec4 colour = value;
                if (curve.property == ClipProperty::Alpha) {
                    // An alpha curve carries its value in x; red, green and blue are read back
                    // from the target and kept.
                    colour = target.colour->colour();
                    colour.a = value.x;
                }
                target.colour->SetColour(colour);
                break;
            }
        }
    }
}

}  // namespace engine
