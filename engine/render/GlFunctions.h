/*
 * Declares one table of OpenGL entry points that is filled at run time instead of being linked.
 * PARKLOOP_GL_FUNCTIONS is the single list behind it: an entry pairs the upper-case middle of a
 * PFNGL...PROC type with the function's name without its gl prefix, and the macro passed as X
 * decides what code the entries become. GlFunctions expands the list into members, which stay null
 * until Load looks them up in the current context. GlslDialect and GlslVersionHeader sit beside
 * the table because shader sources written once still need a first line that suits the context.
 */
#pragma once
// Has to stand before the include, because gl3.h tests this macro while it is being read. At 0 the
// header leaves out its gl... function declarations but still gives the GL types, the GL_
// constants and the PFNGL...PROC pointer types the table is made of. A direct call such as
// glClear(...) then has no declaration, which steers callers to the table. Include this header
// ahead of any other that pulls in gl3.h: that header's include guard would otherwise keep the
// prototypes switched on.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace engine::render {

// The OpenGL ES 3.0 functions the renderer uses (each also exists, with the same meaning, in
// desktop OpenGL 3.3 core), loaded at run time from the current context.
#define PARKLOOP_GL_FUNCTIONS(X)                                                                   \
    X(ACTIVETEXTURE, ActiveTexture)                                                                \
    X(ATTACHSHADER, AttachShader)                                                                  \
    X(BINDBUFFER, BindBuffer)                                                                      \
    X(BINDFRAMEBUFFER, BindFramebuffer)                                                            \
    X(BINDRENDERBUFFER, BindRenderbuffer)                                                          \
    X(BINDTEXTURE, BindTexture)                                                                    \
    X(BINDVERTEXARRAY, BindVertexArray)                                                            \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)                                                        \
    X(BLITFRAMEBUFFER, BlitFramebuffer)                                                            \
    X(BUFFERDATA, BufferData)                                                                      \
    X(BUFFERSUBDATA, BufferSubData)                                                                \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)                                              \
    X(CLEAR, Clear)                                                                                \
    X(CLEARCOLOR, ClearColor)                                                                      \
    X(COMPILESHADER, CompileShader)                                                                \
    X(COPYTEXSUBIMAGE2D, CopyTexSubImage2D)                                                        \
    X(CREATEPROGRAM, CreateProgram)                                                                \
    X(CREATESHADER, CreateShader)                                                                  \
    X(CULLFACE, CullFace)                                                                          \
    X(DELETEBUFFERS, DeleteBuffers)                                                                \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                                                      \
    X(DELETEPROGRAM, DeleteProgram)                                                                \
    X(DELETERENDERBUFFERS, DeleteRenderbuffers)                                                    \
    X(DELETESHADER, DeleteShader)                                                                  \
    X(DELETETEXTURES, DeleteTextures)                                                              \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)                                                      \
    X(DEPTHFUNC, DepthFunc)                                                                        \
    X(DEPTHMASK, DepthMask)                                                                        \
    X(DISABLE, Disable)                                                                            \
    X(DRAWARRAYS, DrawArrays)                                                                      \
    X(DRAWELEMENTS, DrawElements)                                                                  \
    X(DRAWELEMENTSINSTANCED, DrawElementsInstanced)                                                \
    X(ENABLE, Enable)                                                                              \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)                                            \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer)                                            \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                                                  \
    X(FRONTFACE, FrontFace)                                                                        \
    X(GENBUFFERS, GenBuffers)                                                                      \
    X(GENFRAMEBUFFERS, GenFramebuffers)                                                            \
    X(GENRENDERBUFFERS, GenRenderbuffers)                                                          \
    X(GENTEXTURES, GenTextures)                                                                    \
    X(GENVERTEXARRAYS, GenVertexArrays)                                                            \
    X(GETERROR, GetError)                                                                          \
    X(GETINTEGERV, GetIntegerv)                                                                    \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)                                                        \
    X(GETPROGRAMIV, GetProgramiv)                                                                  \
    X(GETSHADERINFOLOG, GetShaderInfoLog)                                                          \
    X(GETSHADERIV, GetShaderiv)                                                                    \
    X(GETSTRING, GetString)                                                                        \
    X(GETUNIFORMLOCATION, GetUniformLocation)                                                      \
    X(LINKPROGRAM, LinkProgram)                                                                    \
    X(PIXELSTOREI, PixelStorei)                                                                    \
    X(READPIXELS, ReadPixels)                                                                      \
    X(RENDERBUFFERSTORAGE, RenderbufferStorage)                                                    \
    X(SCISSOR, Scissor)                                                                            \
    X(SHADERSOURCE, ShaderSource)                                                                  \
    X(TEXIMAGE2D, TexImage2D)                                                                      \
    X(TEXPARAMETERI, TexParameteri)                                                                \
    X(TEXSUBIMAGE2D, TexSubImage2D)                                                                \
    X(UNIFORM1F, Uniform1f)                                                                        \
    X(UNIFORM1I, Uniform1i)                                                                        \
    X(UNIFORM2F, Uniform2f)                                                                        \
    X(UNIFORM3FV, Uniform3fv)                                                                      \
    X(UNIFORM4FV, Uniform4fv)                                                                      \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)                                                          \
    X(USEPROGRAM, UseProgram)                                                                      \
    X(VERTEXATTRIB4F, VertexAttrib4f)                                                              \
    X(VERTEXATTRIBDIVISOR, VertexAttribDivisor)                                                    \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)                                                    \
    X(VIEWPORT, Viewport)

// Which shading language the context speaks; the shaders are written once, in the subset both
// share, and get their version line from here.
enum class GlslDialect { Es300, Core330 };

// The members are plain function pointers, so gl.Clear(mask) calls straight through one, and
// calling one that is still null is undefined behaviour. After a failed Load some may be null,
// which is why GlRenderer's destructor tests DeleteFramebuffers first. Copying the struct copies
// pointers only, and there is nothing to release. Load takes the lookup as a function pointer, so
// this header needs no platform's own window or context library. To add a function, add one entry
// to the list: X(FLUSH, Flush) would declare PFNGLFLUSHPROC Flush.
struct GlFunctions {
// Turns one entry into a member: ## joins the tokens, so X(CLEAR, Clear) becomes PFNGLCLEARPROC
// Clear = nullptr; with its own semicolon. The upper-case name is given separately because the
// preprocessor cannot change case. A misspelt upper-case name makes an unknown type and stops the
// build here, but a misspelt second name still declares a member, just under the wrong name.
// Starting at nullptr lets code test whether a function was loaded; without it an unloaded table
// could hold stray addresses.
#define PARKLOOP_GL_MEMBER(upper, name) PFNGL##upper##PROC name = nullptr;
    // No semicolon follows, since the expansion of each entry brings its own. The members come out
    // in list order, so adding or moving an entry shifts the offsets of those after it, and code
    // that includes this header must be rebuilt together. The member macro is undefined right
    // after use and does not reach including files, while PARKLOOP_GL_FUNCTIONS stays defined, so
    // that other code can run over the same list with a different X and cannot fall out of step
    // with the members.
    PARKLOOP_GL_FUNCTIONS(PARKLOOP_GL_MEMBER)
#undef PARKLOOP_GL_MEMBER

    using GetProcAddress = void* (*)(const char* name);
    // Loads every function from the current context; on a missing one returns false and names it
    // in `error`.
    bool Load(GetProcAddress getProc, std::string& error);
};

// "#version 300 es" with default precisions, or "#version 330 core".
const char* GlslVersionHeader(GlslDialect dialect);

}  // namespace engine::render
