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
    double submitSeconds = 0.0;  // the renderer's time on the CPU: reading the scene, batching, GL calls
    double sceneSeconds = 0.0;   // the part spent reading the scene and batching, without the GL calls

    int drawCalls() const { return worldDrawCalls + uiDrawCalls; }
};

}  // namespace engine::render
