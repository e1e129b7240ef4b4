#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/Renderer.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/RenderStats.h"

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
struct RgbaImage;

// Draws the loaded scenes with OpenGL ES 3.0 (or desktop 3.3 core): every enabled camera's 3D
// view, then every canvas. The frame is drawn into the renderer's own framebuffer, the size of the
// surface's portrait frame (see PortraitFrame), which is then copied into that frame of the window,
// the sides filled with the pillarbox colour, and kept for screenshots.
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

    // The last drawn frame as the window shows it (the sides beside the portrait frame included),
    // rows from the top.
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
    void EnsureFramebuffer(glm::ivec2 size);
    void ReleaseFramebuffer();
    int CountErrors();
    // The framebuffer's picture placed in its frame of the surface, the sides in the pillarbox colour.
    RgbaImage WithPillarbox(RgbaImage frame) const;

    GlSurface& surface_;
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
