#pragma once
#include <glm/glm.hpp>

namespace engine {

class Engine;

// What the world is shown with beyond its lights: one per engine, read by the renderer and set by
// whoever decides which world is on screen.
class RenderSettings {
public:
    // Light that reaches every surface from all directions; colour components may exceed 1.
    glm::vec4 ambientLight{0.212f, 0.227f, 0.259f, 1.0f};

    static RenderSettings& Of(Engine& engine);
    // Of the current engine.
    static RenderSettings& Current();
};

}  // namespace engine
