#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/GlFunctions.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

class TextureAtlas;
class UiBatch;

// Draws a frame's interface quads: one indexed draw per command, scissored when it clips,
// alpha blended over what is there.
class UiPass {
public:
    UiPass(const GlFunctions& gl, GlslDialect dialect);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    const ShaderProgram& program() const { return program_; }
    // Returns the number of draw calls made. `time` (seconds since the scene loaded) moves the
    // holes that images cut out of themselves.
    int Draw(const UiBatch& batch, const TextureAtlas& atlas, glm::ivec2 screen, float time = 0.0f);

private:
    void EnsureIndices(size_t quads);

    const GlFunctions& gl_;
    ShaderProgram program_;
    GLint screenUniform_ = -1;
    GLint atlasUniform_ = -1;
    GLint uvScaleUniform_ = -1;
    GLint timeUniform_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t indexedQuads_ = 0;
};

}  // namespace engine::render
