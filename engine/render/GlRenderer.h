#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/Renderer.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RgbaImage.h"

namespace engine::render {

class CanvasCollector;
class GlSurface;
class MeshCache;
class SpriteGlyphCache;
class TextMeshCollector;
class WorldCollector;
struct SceneContents;
class TextureAtlas;
class UiBatch;
class UiPass;
class WorldPass;

// Draws the loaded scenes with OpenGL ES 3.0 (or desktop 3.3 core): every enabled camera's 3D
// view, then every canvas, in the surface's portrait frame (see PortraitFrame), the sides filled
// with the pillarbox colour. A window on a display is drawn into straight; its frames are read
// back before they are shown only once KeepFrames() asked for it. An offscreen surface is drawn
// through the renderer's own framebuffer, the size of the frame, which is then copied into the
// surface and kept for screenshots.
class GlRenderer final : public Renderer {
public:
    // Loads the GL functions from the surface's current context; see ok() and error().
    explicit GlRenderer(GlSurface& surface);
    ~GlRenderer() override;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // GL_RENDERER and GL_VERSION of the context.
    const std::string& description() const { return description_; }

    void Render(Engine& engine) override;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    void KeepFrames() override { keepFrames_ = true; }

    // The last drawn frame as the window shows it (the sides beside the portrait frame included),
    // rows from the top; nothing for a window that keeps no frames.
    RgbaImage ReadFrame();
    const RenderStats& lastFrame() const { return stats_; }
    // Meshes, sprites and glyphs that were asked for and could not be drawn, since the start.
    std::set<std::string> missingAssets() const;

    // Draws a prepared interface batch over a cleared frame of the whole surface (for tests of the
    // pass itself).
    void DrawUiBatch(const UiBatch& batch, const glm::vec4& clearColor);
    TextureAtlas& atlas() { return *atlas_; }
    MeshCache& meshes() { return *meshes_; }

private:
    // `framed`: in the surface's portrait frame; otherwise over the whole surface.
    void BeginFrame(glm::ivec2 surfaceSize, const glm::vec4& clearColor, bool framed);
    void DrawWorld(Engine& engine, const SceneContents& scene);
    void DrawInterface(float sceneTime);
    void EndFrame();
    // Fills the surface beside the frame with the pillarbox colour.
    void ClearPillarbox();
    void EnsureFramebuffer(glm::ivec2 size);
    void ReleaseFramebuffer();
    // The portrait frame's pixels in `framebuffer` at `at`, rows from the top, opaque.
    RgbaImage ReadPixels(GLuint framebuffer, glm::ivec2 at) const;
    glm::ivec2 frameSize() const { return {frame_.z, frame_.w}; }
    // Where the frame's pixels start in what is drawn into: its place in the window when drawn
    // straight, the corner of the renderer's own framebuffer otherwise.
    glm::ivec2 drawOrigin() const { return showsFrames_ ? glm::ivec2(frame_.x, frame_.y) : glm::ivec2(0); }
    int CountErrors();
    // The framebuffer's picture placed in its frame of the surface, the sides in the pillarbox colour.
    RgbaImage WithPillarbox(RgbaImage frame) const;

    GlSurface& surface_;
    const bool showsFrames_;  // drawn straight into the surface's window
    bool keepFrames_ = false;
    RgbaImage keptFrame_;  // the last frame shown, when frames are kept
    GlFunctions gl_;
    bool ok_ = false;
    std::string error_;
    std::string description_;
    std::unique_ptr<TextureAtlas> atlas_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<UiPass> uiPass_;
    std::unique_ptr<WorldPass> worldPass_;
    std::unique_ptr<SpriteGlyphCache> spritesAndGlyphs_;
    std::unique_ptr<CanvasCollector> canvases_;
    std::unique_ptr<TextMeshCollector> worldLabels_;
    std::unique_ptr<UiBatch> uiBatch_;
    std::unique_ptr<WorldCollector> world_;
    const void* worldResources_ = nullptr;  // the resource store world_ reads meshes from
    GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    glm::ivec2 framebufferSize_{0};
    glm::ivec2 surfaceSize_{0};  // of the last drawn frame
    glm::ivec4 frame_{0};        // where the framebuffer shows on the surface
    bool drawn_ = false;
    RenderStats stats_;
};

}  // namespace engine::render
