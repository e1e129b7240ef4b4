/*
 * Fills the function pointers from a lookup callback, one table row at a time, and supplies the
 * version line that shader text must start with.
 */
#include "engine/render/GlFunctions.h"

namespace engine::render {

bool GlFunctions::Load(GetProcAddress getProc, std::string& error) {
// The first missing name ends Load: pointers before it are set, those after it keep their old
// values.
#define PARKLOOP_GL_LOAD(upper, name)                                        \
    name = reinterpret_cast<PFNGL##upper##PROC>(getProc("gl" #name));        \
    if (!name) {                                                             \
        error = "the OpenGL context has no gl" #name;                        \
        return false;                                                        \
    }
    PARKLOOP_GL_FUNCTIONS(PARKLOOP_GL_LOAD)
#undef PARKLOOP_GL_LOAD
    return true;
}

const char* GlslVersionHeader(GlslDialect dialect) {
    switch (dialect) {
    case GlslDialect::Es300:
        // GLSL ES fragment shaders have no default float precision, so it is declared here.
        return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
    case GlslDialect::Core330:
        return "#version 330 core\n";
    }
    return "";
}

}  // namespace engine::render
