#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Material;
class TweenService;

// Tweens of a material's colour and alpha. They hold the material weakly: once nobody else keeps it,
// the tween runs on without effect. Tween a renderer's own copy (MeshRenderer::material()) to change
// one object, the shared material to change every object drawn with it.
Tween TweenColour(TweenService& tweens, const std::shared_ptr<Material>& material, const glm::vec4& to,
                  float duration);
Tween TweenAlpha(TweenService& tweens, const std::shared_ptr<Material>& material, float to, float duration);

}  // namespace engine
