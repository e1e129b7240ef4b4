#pragma once
#include <glm/glm.hpp>

namespace engine {

// A component whose colour (alpha in .a) animation clips and tweens can drive: mesh renderers (through
// their own material), 3D text. Clips find it on the object a colour or alpha curve names.
class ColourTarget {
public:
    virtual ~ColourTarget() = default;
    virtual glm::vec4 colour() const = 0;
    virtual void SetColour(const glm::vec4& colour) = 0;
};

}  // namespace engine
