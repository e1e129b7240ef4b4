#include "engine/world/ClipBinding.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/ColourTarget.h"

namespace engine {
namespace {

ColourTarget* FindColourTarget(GameObject& object, std::weak_ptr<Component>& owner) {
    for (const auto& component : object.components())
        if (auto* target = dynamic_cast<ColourTarget*>(component.get()); target && !component->destroyed()) {
            owner = component;
            return target;
        }
    return nullptr;
}

}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, GameObject& root) : clip_(&clip) {
    targets_.reserve(clip.curves.size());
    for (const auto& curve : clip.curves) {
        Target target;
        GameObject* object = curve.path.empty() ? &root : root.Find(curve.path);
        if (object) {
            target.object = object->shared_from_this();
            if (curve.property == ClipProperty::Colour || curve.property == ClipProperty::Alpha)
                target.colour = FindColourTarget(*object, target.colourOwner);
        }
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
        const auto object = target.object.lock();
        if (!object || object->destroyed())
            continue;
        const glm::vec4 value = curve.Evaluate(time);
        Transform& transform = object->transform();
        switch (curve.property) {
            case ClipProperty::LocalPosition:
                transform.SetLocalPosition(glm::vec3(value));
                break;
            case ClipProperty::LocalRotation:
                transform.SetLocalEulerAngles(glm::vec3(value));
                break;
            case ClipProperty::LocalScale:
                transform.SetLocalScale(glm::vec3(value));
                break;
            case ClipProperty::Colour:
            case ClipProperty::Alpha: {
                const auto owner = target.colourOwner.lock();
                if (!owner || owner->destroyed())
                    break;
                glm::vec4 colour = value;
                if (curve.property == ClipProperty::Alpha) {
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
