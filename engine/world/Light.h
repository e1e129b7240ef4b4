#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Whether a light shades per pixel or per vertex, or lets the renderer choose.
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

// A directional light: it shines along its object's forward (+z). In files:
//   { "type": "Light", "color": "#FFF4E0", "intensity": 1.1, "renderMode": "ForcePixel" }
// The renderer lights with the first two enabled lights.
class Light : public Component {
public:
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    LightRenderMode renderMode = LightRenderMode::Auto;

    // Where the light shines to, in world space.
    glm::vec3 direction() const;
};

}  // namespace engine
