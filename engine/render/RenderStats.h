#pragma once
#include <cstddef>

namespace engine::render {

// What the last frame drew.
struct RenderStats {
    int worldDrawCalls = 0;
    int uiDrawCalls = 0;
    size_t worldInstances = 0;
    size_t uiQuads = 0;
    int glErrors = 0;  // errors the driver reported while drawing the frame

    int drawCalls() const { return worldDrawCalls + uiDrawCalls; }
};

}  // namespace engine::render
