#pragma once
#include <glm/glm.hpp>

#include "engine/render/GlFunctions.h"

namespace engine::render {

// The GL context and the window surface a renderer draws to, as the platform provides them.
class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual GlFunctions::GetProcAddress procAddress() const = 0;
    virtual GlslDialect dialect() const = 0;
    // The drawable size in pixels (larger than the window's size on high-DPI screens).
    virtual glm::ivec2 drawableSize() const = 0;
    // Shows the default framebuffer's contents (swaps buffers).
    virtual void Present() = 0;
    // Whether the default framebuffer is a window on a display, with a depth buffer, that the
    // renderer draws into straight; otherwise (SDL's offscreen driver) it draws into its own.
    virtual bool showsFrames() const = 0;
};

}  // namespace engine::render
