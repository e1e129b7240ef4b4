/*
 * Turns a UiBatch into OpenGL draws. The constructor builds two variants of one fragment shader
 * and a vertex array that describes UiDrawVertex. Draw() uploads the whole batch at once, makes
 * sure enough quad indices exist and walks the commands in order, changing program or texture only
 * when the next command needs another. Use() sets the uniforms that stay the same for the frame
 * after each program change. If either program fails, no buffers are made and Draw() returns 0.
 */
#include "engine/render/UiPass.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"

namespace engine::render {

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. The
// attribute locations must match those the UiPass constructor sets up.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGray;
layout(location = 4) in vec4 aHole;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vGray;
out vec4 vHole;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGray = aGray;
    vHole = aHole;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colours are premultiplied, so the hole scales all four channels alike. A hole of radius 100 at
// rest has an edge of 8: nothing is left up to 92 pixels from its centre and everything from 100
// on. gl_FragCoord counts from the framebuffer's corner, hence the subtraction of uOrigin.
constexpr const char* kFragmentShader = R"(
uniform sampler2D uAtlas;
uniform vec2 uUvScale;
uniform float uTime;
uniform vec2 uOrigin;
in vec2 vUv;
in vec4 vColor;
in float vGray;
in vec4 vHole;
layout(location = 0) out vec4 fragColor;
#ifdef EFFECTS
// How much of a pixel the hole leaves: none inside, all outside, a soft edge between. Once open,
// the hole breathes a little so the eye finds it.
float HoleCoverage() {
    if (vHole.z < 0.0)
        return 1.0;
    float breath = 1.0 + 0.04 * sin(max(uTime - vHole.w, 0.0) * 4.0);
    float radius = vHole.z * breath;
    float edge = max(2.0, radius * 0.08);
    return smoothstep(radius - edge, radius, distance(gl_FragCoord.xy - uOrigin, vHole.xy));
}
#endif
void main() {
    vec4 texel = texture(uAtlas, vUv * uUvScale);
#ifdef EFFECTS
    float luminance = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    texel.rgb = mix(texel.rgb, vec3(luminance), vGray);
    fragColor = texel * vColor * HoleCoverage();
#else
    fragColor = texel * vColor;
#endif
}
)";

}  // namespace

// The define goes in front of the body, where it still follows the version line that ShaderProgram
// adds. The program is declared first in the struct, so it is linked before its uniforms are
// looked up.
UiPass::Shader::Shader(const GlFunctions& gl, GlslDialect dialect, bool effects)
    : program(gl, dialect, kVertexShader, std::string(effects ? "#define EFFECTS\n" : "") + kFragmentShader),
      screen(program.Uniform("uScreen")),
      atlas(program.Uniform("uAtlas")),
      uvScale(program.Uniform("uUvScale")),
      time(program.Uniform("uTime")),
      origin(program.Uniform("uOrigin")) {}

UiPass::UiPass(const GlFunctions& gl, GlslDialect dialect)
    : gl_(gl), plain_(gl, dialect, false), effects_(gl, dialect, true) {
    // program() returns a failed program if there is one, so this passes only when both variants
    // linked.
    if (!program().ok())
        return;
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiDrawVertex));
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        gl_.EnableVertexAttribArray(index);
        gl_.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiDrawVertex, position));
    attribute(1, 2, offsetof(UiDrawVertex, uv));
    attribute(2, 4, offsetof(UiDrawVertex, color));
    attribute(3, 1, offsetof(UiDrawVertex, gray));
    attribute(4, 4, offsetof(UiDrawVertex, hole));
    // The vertex array records the index buffer binding, so this must happen while vao_ is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BindVertexArray(0);
}

UiPass::~UiPass() {
    if (vao_)
        gl_.DeleteVertexArrays(1, &vao_);
    if (vertexBuffer_)
        gl_.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_)
        gl_.DeleteBuffers(1, &indexBuffer_);
}

// Two triangles per quad (lower-left, upper-left, upper-right, lower-right); grows as needed.
void UiPass::EnsureIndices(size_t quads) {
    if (quads <= indexedQuads_)
        return;
    // Capacity doubles from 1024, so 3000 quads get room for 4096. The indices depend only on a
    // quad's number (quad 2 uses 8, 9, 10, 8, 10, 11), so they are kept from frame to frame and
    // rewritten only on growth.
    size_t capacity = indexedQuads_ ? indexedQuads_ : 1024;
    while (capacity < quads)
        capacity *= 2;
    std::vector<uint32_t> indices;
    indices.reserve(capacity * 6);
    for (uint32_t q = 0; q < capacity; ++q)
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(q * 4 + corner);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = capacity;
}

// Both variants take the same calls: OpenGL gives an unused uniform, such as the plain variant's
// time, location -1 and ignores writes to it.
void UiPass::Use(const Shader& shader, glm::ivec2 screen, glm::ivec2 origin, float time) {
    shader.program.Use();
    gl_.Uniform2f(shader.screen, static_cast<float>(screen.x), static_cast<float>(screen.y));
    gl_.Uniform2f(shader.origin, static_cast<float>(origin.x), static_cast<float>(origin.y));
    gl_.Uniform1i(shader.atlas, 0);
    gl_.Uniform1f(shader.time, time);
}

int UiPass::Draw(const UiBatch& batch, const TextureAtlas& atlas, glm::ivec2 screen, glm::ivec2 origin,
                 float time) {
    if (!program().ok() || batch.commands().empty())
        return 0;
    // Bound before EnsureIndices(), whose index buffer binding would otherwise land in whatever
    // vertex array was current.
    gl_.BindVertexArray(vao_);
    EnsureIndices(batch.quadCount());
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiDrawVertex)),
                   batch.vertices().data(), GL_STREAM_DRAW);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    // The source factor is one because colours already carry their alpha; multiplying by it again
    // would darken soft edges.
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int calls = 0;
    int boundPage = -1;
    const Shader* used = nullptr;
    for (const UiDrawCommand& command : batch.commands()) {
        if (command.scissor) {
            // An empty clip hides the whole run, so it costs no draw call and is not counted.
            if (command.scissor->z == 0 || command.scissor->w == 0)
                continue;
            gl_.Enable(GL_SCISSOR_TEST);
            // Clips are relative to the frame, while glScissor counts from the framebuffer's
            // corner.
            gl_.Scissor(origin.x + command.scissor->x, origin.y + command.scissor->y, command.scissor->z,
                        command.scissor->w);
        } else {
            gl_.Disable(GL_SCISSOR_TEST);
        }
        const Shader* shader = command.effects ? &effects_ : &plain_;
        if (shader != used) {
            Use(*shader, screen, origin, time);
            used = shader;
            boundPage = -1;  // the page's scale is the program's own uniform
        }
        if (command.page != boundPage) {
            gl_.BindTexture(GL_TEXTURE_2D, atlas.texture(command.page));
            // Read at draw time because a shared page can grow after its regions were handed out:
            // at 640 rows, v is multiplied by 2048 / 640 = 3.2.
            const glm::vec2 scale = atlas.uvScale(command.page);
            gl_.Uniform2f(used->uvScale, scale.x, scale.y);
            boundPage = command.page;
        }
        // The last argument is a byte offset into the index buffer: a run starting at quad 10
        // begins at 10 * 6 * 4 = 240.
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<size_t>(command.firstQuad) * 6 * sizeof(uint32_t)));
        ++calls;
    }
    // A scissor left on would clip later clears and draws. Blending stays on, and depth testing
    // and culling stay off, after the return.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindVertexArray(0);
    return calls;
}

}  // namespace engine::render
