/*
 * Builds tweens of a material's colour or alpha from two closures, one reading the current value
 * and one writing the new one, and hands both to the service's To.
 */
#include "engine/tween/MaterialTween.h"

#include "engine/tween/TweenService.h"
#include "engine/world/Material.h"

namespace engine {

Tween TweenColour(TweenService& tweens, const std::shared_ptr<Material>& material, const glm::vec4& to,
                  float duration) {
    std::weak_ptr<Material> weak = material;
    return tweens.To(
        std::function<glm::vec4()>([weak] {
            auto m = weak.lock();
            // The getter has to return something even when the material is gone; nothing visible
            // depends on it, since the setter then writes nothing.
            return m ? m->color : glm::vec4(1.0f);
        }),
        std::function<void(glm::vec4)>([weak](glm::vec4 colour) {
            if (auto m = weak.lock())
                m->color = colour;
        }),
        to, duration);
}

Tween TweenAlpha(TweenService& tweens, const std::shared_ptr<Material>& material, float to, float duration) {
    std::weak_ptr<Material> weak = material;
    return tweens.To(
        std::function<float()>([weak] {
            auto m = weak.lock();
            return m ? m->color.a : 1.0f;
        }),
        std::function<void(float)>([weak](float alpha) {
            // Writes alpha alone, so red, green and blue keep whatever was set elsewhere
            // meanwhile.
            if (auto m = weak.lock())
                m->color.a = alpha;
        }),
        to, duration);
}

}  // namespace engine
