#pragma once
#include <string>
#include <string_view>

#include "engine/render/GlFunctions.h"

namespace engine::render {

// A linked vertex + fragment program. The sources are bodies without a version line; the
// dialect's header is put in front of each.
class ShaderProgram {
public:
    ShaderProgram(const GlFunctions& gl, GlslDialect dialect, std::string_view vertexBody,
                  std::string_view fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False when compiling or linking failed; `error()` then holds the driver's log.
    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }

    void Use() const;
    GLint Uniform(const char* name) const;

private:
    GLuint Compile(GLenum stage, std::string_view body, GlslDialect dialect);

    const GlFunctions& gl_;
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace engine::render
