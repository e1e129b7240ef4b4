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

    // The first of its programs that failed, otherwise the one with every effect.
    const ShaderProgram& program() const { return plain_.program.ok() ? effects_.program : plain_.program; }
    // Returns the number of draw calls made. `screen` is the size of the frame in pixels and `origin`
    // its lower-left corner in the framebuffer (the viewport's). `time` (seconds since the scene
    // loaded) moves the holes that images cut out of themselves.
    int Draw(const UiBatch& batch, const TextureAtlas& atlas, glm::ivec2 screen, glm::ivec2 origin,
             float time = 0.0f);

private:
    // The interface's program with the grey and the hole, or without them for the commands that
    // need neither (most of them: llvmpipe then shades their pixels with less).
    struct Shader {
        Shader(const GlFunctions& gl, GlslDialect dialect, bool effects);
        ShaderProgram program;
        GLint screen = -1;
        GLint atlas = -1;
        GLint uvScale = -1;
        GLint time = -1;
        GLint origin = -1;
    };

    void EnsureIndices(size_t quads);
    void Use(const Shader& shader, glm::ivec2 screen, glm::ivec2 origin, float time);

    const GlFunctions& gl_;
    Shader plain_;
    Shader effects_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t indexedQuads_ = 0;
};

}  // namespace engine::render
