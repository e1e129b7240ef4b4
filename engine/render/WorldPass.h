#pragma once
#include <glm/glm.hpp>

#include "engine/render/GlFunctions.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

class MeshCache;
struct WorldDrawList;

// The camera and light of one 3D view.
struct WorldView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 lightDirection[2]{glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)};  // where the light travels
    glm::vec3 lightColor[2]{glm::vec3(0.0f), glm::vec3(0.0f)};              // colour * intensity
    glm::vec3 ambient{0.0f};
};

// Draws instanced meshes: opaque ones with depth writes, then transparent ones blended.
class WorldPass {
public:
    WorldPass(const GlFunctions& gl, GlslDialect dialect);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    const ShaderProgram& program() const { return program_; }
    // Returns the number of draw calls made.
    int Draw(const WorldView& view, const WorldDrawList& list, const MeshCache& meshes);

private:
    const GlFunctions& gl_;
    ShaderProgram program_;
    GLint viewProjection_ = -1, lightDirection_ = -1, lightColor_ = -1, ambient_ = -1, lit_ = -1;
    GLuint instanceBuffer_ = 0;
};

}  // namespace engine::render
