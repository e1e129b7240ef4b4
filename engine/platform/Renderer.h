#pragma once

namespace engine {

class Engine;

// Draws the loaded scenes at the end of every frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
};

}  // namespace engine
