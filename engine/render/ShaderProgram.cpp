/*
 * Turns two shader bodies into one linked GPU program, all inside the constructor, so a GL context
 * must be current there and in the destructor. Each body passes through Compile, and the two
 * shader objects are then linked. The program id is stored only after linking succeeds; on any
 * failure it stays 0, which is what ok() tests, and error_ keeps the log.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace engine::render {

ShaderProgram::ShaderProgram(const GlFunctions& gl, GlslDialect dialect, std::string_view vertexBody,
                             std::string_view fragmentBody)
    : gl_(gl) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, dialect);
    // Skipped after a vertex failure, so error_ still holds the vertex log.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentBody, dialect) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            gl_.DeleteShader(vertex);
        return;
    }
    GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vertex);
    gl_.AttachShader(program, fragment);
    gl_.LinkProgram(program);
    // The linked program no longer needs the shader objects; GL frees them once the program that
    // they are attached to is deleted.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint linked = 0;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        gl_.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the log a terminated string even when the driver reports
        // length 0.
        std::vector<char> log(static_cast<size_t>(length) + 1);
        gl_.GetProgramInfoLog(program, length, nullptr, log.data());
        error_ = std::string("linking failed: ") + log.data();
        gl_.DeleteProgram(program);
        return;
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_)
        gl_.DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum stage, std::string_view body, GlslDialect dialect) {
    const std::string source = std::string(GlslVersionHeader(dialect)) + std::string(body);
    // The null length array passed below makes GL read up to the terminator, which c_str()
    // supplies.
    const GLchar* text = source.c_str();
    GLuint shader = gl_.CreateShader(stage);
    gl_.ShaderSource(shader, 1, &text, nullptr);
    gl_.CompileShader(shader);
    GLint compiled = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    GLint length = 0;
    gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1);
    gl_.GetShaderInfoLog(shader, length, nullptr, log.data());
    error_ = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl_.DeleteShader(shader);
    return 0;
}

void ShaderProgram::Use() const {
    gl_.UseProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) const {
    return gl_.GetUniformLocation(program_, name);
}

}  // namespace engine::render
