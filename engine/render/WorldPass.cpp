/*
 * Draws a list of instanced meshes with one shader program, lighting them per vertex from two
 * directional lights and an ambient colour. Draw uploads all instances into a single buffer, then
 * walks the draws in list order, pointing the instance attributes at each draw's slice. Blending
 * and depth writes follow the draw's transparent flag, so the list must already hold opaque draws
 * first and transparent ones far to near.
 */
#include "engine/render/WorldPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshCache.h"
#include "engine/render/WorldBatch.h"

namespace engine::render {

namespace {

// Lit per vertex: the shapes are low-poly with flat faces, where that is the same picture, and
// llvmpipe then shades each pixel with one copy.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
uniform vec3 uAmbient;
uniform int uLit;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 color = aColor * aTint;
    if (uLit == 1) {
        vec3 n = normalize(mat3(model) * aNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < 2; ++i)
            light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
        color.rgb *= light;
    }
    vColor = vec4(color.rgb * color.a, color.a);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace

WorldPass::WorldPass(const GlFunctions& gl, GlslDialect dialect)
    : gl_(gl), program_(gl, dialect, kVertexShader, kFragmentShader) {
    // Without a working program no buffer is made, and Draw returns 0 before touching any GL
    // state.
    if (!program_.ok())
        return;
    viewProjection_ = program_.Uniform("uViewProjection");
    lightDirection_ = program_.Uniform("uLightDirection");
    lightColor_ = program_.Uniform("uLightColor");
    ambient_ = program_.Uniform("uAmbient");
    lit_ = program_.Uniform("uLit");
    gl_.GenBuffers(1, &instanceBuffer_);
}

WorldPass::~WorldPass() {
    if (instanceBuffer_)
        gl_.DeleteBuffers(1, &instanceBuffer_);
}

int WorldPass::Draw(const WorldView& view, const WorldDrawList& list, const MeshCache& meshes) {
    if (!program_.ok() || list.draws.empty())
        return 0;
    program_.Use();
    gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    // Reads six consecutive floats, so the two vec3 must lie next to each other without padding.
    gl_.Uniform3fv(lightDirection_, 2, glm::value_ptr(view.lightDirection[0]));
    gl_.Uniform3fv(lightColor_, 2, glm::value_ptr(view.lightColor[0]));
    gl_.Uniform3fv(ambient_, 1, glm::value_ptr(view.ambient));
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(InstanceData)),
                   list.instances.data(), GL_STREAM_DRAW);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    // Back faces are not drawn. The camera's view mirrors (see Camera::viewMatrix), so the files'
    // counter-clockwise front faces reach the screen clockwise.
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.FrontFace(GL_CW);
    int calls = 0;
    // -1 equals neither 0 nor 1, so the first draw sets both states whatever earlier rendering
    // left behind.
    int lit = -1;
    int blending = -1;
    for (const WorldDraw& draw : list.draws) {
        if (static_cast<int>(draw.transparent) != blending) {
            blending = draw.transparent;
            if (blending) {
                gl_.Enable(GL_BLEND);
                // The shader has already multiplied rgb by alpha, hence GL_ONE for the source: red
                // at alpha 0.5 over opaque blue gives (0.5, 0, 0) + 0.5 * (0, 0, 1) = (0.5, 0,
                // 0.5).
                gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                gl_.Disable(GL_BLEND);
            }
            // Transparent draws are still hidden by nearer opaque ones but write no depth, so they
            // cannot hide each other.
            gl_.DepthMask(blending ? GL_FALSE : GL_TRUE);
        }
        if (lit != static_cast<int>(draw.lit)) {
            lit = draw.lit;
            gl_.Uniform1i(lit_, lit);
        }
        gl_.BindVertexArray(draw.primitive->vao);
        // The draw call starts at instance 0, so the slice is chosen by byte offset: at 80 bytes
        // per instance, first = 3 gives 240. The vertex array must be bound beforehand, as it
        // stores the attribute pointers.
        meshes.BindInstanceAttributes(draw.first * sizeof(InstanceData));
        gl_.DrawElementsInstanced(GL_TRIANGLES, draw.primitive->indexCount, draw.primitive->indexType,
                                  nullptr, static_cast<GLsizei>(draw.count));
        ++calls;
    }
    gl_.BindVertexArray(0);
    // glClear leaves the depth buffer unchanged while depth writes are off, so they are turned
    // back on here.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    return calls;
}

}  // namespace engine::render
