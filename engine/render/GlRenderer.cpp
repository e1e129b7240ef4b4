/*
 * Draws the engine's scene into a GlSurface, the world first and the interface over it. Render
 * gathers the scene, BeginFrame picks and clears the target, DrawWorld and DrawInterface fill it,
 * and EndFrame presents it; DrawUiBatch takes the same route with a ready batch. A surface that
 * shows its frames is drawn to directly, otherwise an offscreen framebuffer is filled and blitted
 * to framebuffer 0. frame_, the drawn rectangle within the surface, is set by BeginFrame and
 * shared by the passes, the read-back and the pillarbox.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PortraitFrame.h"
#include "engine/render/CanvasCollector.h"
#include "engine/render/GlSurface.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SpriteGlyphCache.h"
#include "engine/render/TextMeshCollector.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldBatch.h"
#include "engine/render/WorldCollector.h"
#include "engine/render/WorldPass.h"
#include "engine/text/FontLibrary.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSettings.h"

namespace engine::render {

namespace {

using Clock = std::chrono::steady_clock;

// Adds the time from its making to its end to `into`.
class Stopwatch {
public:
    // Holds `into` by reference, so the total must outlive the watch. The braces around each use
    // decide what is timed.
    explicit Stopwatch(double& into) : into_(into), started_(Clock::now()) {}
    ~Stopwatch() { into_ += std::chrono::duration<double>(Clock::now() - started_).count(); }

private:
    double& into_;
    Clock::time_point started_;
};

std::string GlString(const GlFunctions& gl, GLenum name) {
    // GetString gives null on an error, and a std::string must not be built from null.
    const GLubyte* text = gl.GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// The order follows the dependencies: the sprite and glyph cache needs the atlas, and both
// collectors need that cache. A failure returns before ok_ is set and leaves the reason in error_.
GlRenderer::GlRenderer(GlSurface& surface) : surface_(surface), showsFrames_(surface.showsFrames()) {
    if (!gl_.Load(surface.procAddress(), error_))
        return;
    description_ = GlString(gl_, GL_RENDERER) + ", " + GlString(gl_, GL_VERSION);
    atlas_ = std::make_unique<TextureAtlas>(gl_);
    meshes_ = std::make_unique<MeshCache>(gl_);
    uiPass_ = std::make_unique<UiPass>(gl_, surface.dialect());
    worldPass_ = std::make_unique<WorldPass>(gl_, surface.dialect());
    spritesAndGlyphs_ = std::make_unique<SpriteGlyphCache>(*atlas_);
    canvases_ = std::make_unique<CanvasCollector>(*spritesAndGlyphs_);
    worldLabels_ = std::make_unique<TextMeshCollector>(*spritesAndGlyphs_, FontLibrary::System());
    uiBatch_ = std::make_unique<UiBatch>();
    if (!uiPass_->program().ok()) {
        error_ = "interface shader: " + uiPass_->program().error();
        return;
    }
    if (!worldPass_->program().ok()) {
        error_ = "world shader: " + worldPass_->program().error();
        return;
    }
    ok_ = true;
}

GlRenderer::~GlRenderer() {
    // A failed Load can leave this pointer null; Render and DrawUiBatch refuse to draw then, so
    // they have made no framebuffer to release.
    if (gl_.DeleteFramebuffers)
        ReleaseFramebuffer();
}

void GlRenderer::ReleaseFramebuffer() {
    if (framebuffer_)
        gl_.DeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_)
        gl_.DeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_)
        gl_.DeleteRenderbuffers(1, &depthBuffer_);
    // Zeroed names keep a second call from deleting again and make EnsureFramebuffer build anew.
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    framebufferSize_ = glm::ivec2(0);
}

void GlRenderer::EnsureFramebuffer(glm::ivec2 size) {
    // The buffers are kept from frame to frame and rebuilt only when the size changes.
    if (framebuffer_ && size == framebufferSize_)
        return;
    ReleaseFramebuffer();
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.GenRenderbuffers(1, &colorBuffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    gl_.GenRenderbuffers(1, &depthBuffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("the renderer's framebuffer is incomplete");
    framebufferSize_ = size;
}

void GlRenderer::BeginFrame(glm::ivec2 surfaceSize, const glm::vec4& clearColor, bool framed) {
    stats_ = {};
    // At least 1 x 1, so that a surface without area still gives a usable size.
    surfaceSize_ = glm::max(surfaceSize, glm::ivec2(1));
    frame_ = framed ? PortraitFrame(surfaceSize_) : glm::ivec4(0, 0, surfaceSize_);
    if (showsFrames_) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        ClearPillarbox();
    } else {
        EnsureFramebuffer(frameSize());
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    const glm::ivec2 origin = drawOrigin();
    gl_.Viewport(origin.x, origin.y, frame_.z, frame_.w);
    // Only the frame is cleared: the sides beside it are the pillarbox's.
    gl_.Enable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor box, so this box is what spares the
    // sides.
    gl_.Scissor(origin.x, origin.y, frame_.z, frame_.w);
    // glClear leaves depth untouched while depth writes are off, so a mask left off by an earlier
    // pass must be undone first.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Disable(GL_SCISSOR_TEST);
}

// Clears the whole bound target, not just the sides, so it has to run before the frame is drawn or
// blitted there. It leaves the viewport at full size, which BeginFrame then replaces.
void GlRenderer::ClearPillarbox() {
    if (frame_ == glm::ivec4(0, 0, surfaceSize_))
        return;
    gl_.Viewport(0, 0, surfaceSize_.x, surfaceSize_.y);
    gl_.ClearColor(kPillarboxColor.r, kPillarboxColor.g, kPillarboxColor.b, kPillarboxColor.a);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::EndFrame() {
    if (showsFrames_) {
        // The back buffer is undefined once shown: a kept frame is read before.
        if (keepFrames_)
            keptFrame_ = ReadPixels(0, drawOrigin());
    } else {
        const glm::ivec2 size = framebufferSize_;
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        ClearPillarbox();
        // Copies without scaling: a 600 x 800 frame at (100, 0) lands on columns 100 to 699.
        gl_.BlitFramebuffer(0, 0, size.x, size.y, frame_.x, frame_.y, frame_.x + size.x, frame_.y + size.y,
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    stats_.glErrors += CountErrors();
    surface_.Present();
    drawn_ = true;
}

int GlRenderer::CountErrors() {
    int errors = 0;
    // GetError hands out one recorded error per call, hence the loop; the limit ends it if the
    // context keeps reporting errors.
    while (gl_.GetError() != GL_NO_ERROR && errors < 100)
        ++errors;
    return errors;
}

void GlRenderer::Render(Engine& engine) {
    if (!ok_)
        return;
    const auto started = Clock::now();
    // The collector is tied to one engine's resources, so it is remade when Render is given an
    // engine with others.
    if (worldResources_ != &engine.resources()) {
        world_ = std::make_unique<WorldCollector>(*meshes_, engine.resources());
        worldResources_ = &engine.resources();
    }
    double gathering = 0.0;
    SceneContents scene;
    {
        Stopwatch watch(gathering);
        scene = GatherScene(engine);
    }
    // The first camera clears to its background; later ones draw over it, clearing depth only.
    const glm::vec4 background = scene.cameras.empty() ? glm::vec4(0, 0, 0, 1) : scene.cameras.front()->backgroundColor;
    BeginFrame(surface_.drawableSize(), background, true);
    // BeginFrame resets stats_, so the gathering time waits in a local until now; the later steps
    // add to it.
    stats_.sceneSeconds = gathering;
    DrawWorld(engine, scene);
    DrawInterface(static_cast<float>(engine.time().timeSinceLevelLoad()));
    // Taken before EndFrame, so the time spent presenting is left out. It includes sceneSeconds.
    stats_.submitSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    EndFrame();
    spritesAndGlyphs_->EndFrame();
}

void GlRenderer::DrawWorld(Engine& engine, const SceneContents& scene) {
    const float aspect = static_cast<float>(frame_.z) / static_cast<float>(frame_.w);
    std::vector<WorldItem> items;
    {
        Stopwatch watch(stats_.sceneSeconds);
        // The items are built once and serve all cameras; only the draw list depends on a camera's
        // position.
        items = world_->Items(scene.meshes);
    }
    const glm::vec3 ambient(RenderSettings::Of(engine).ambientLight);
    bool first = true;
    for (const Camera* camera : scene.cameras) {
        if (!first)
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
        first = false;
        WorldDrawList list;
        {
            Stopwatch watch(stats_.sceneSeconds);
            list = BuildWorldDraws(items, camera->transform().position());
        }
        const WorldView view = WorldCollector::View(*camera, scene.lights, ambient, aspect);
        stats_.worldDrawCalls += worldPass_->Draw(view, list, *meshes_);
        stats_.worldInstances += list.instances.size();
        if (!scene.texts.empty()) {
            // The world's labels face the camera over what it shows.
            {
                Stopwatch watch(stats_.sceneSeconds);
                // The labels and the interface share this batch, so each use starts by emptying
                // it.
                uiBatch_->Clear();
                worldLabels_->Collect(scene.texts, *camera, glm::vec2(frameSize()), *uiBatch_);
            }
            // Drawn inside the camera loop, so a later camera's picture can cover these labels.
            // They count as world draw calls, and their quads are not added to uiQuads.
            stats_.worldDrawCalls += uiPass_->Draw(*uiBatch_, *atlas_, frameSize(), drawOrigin());
        }
    }
}

void GlRenderer::DrawInterface(float sceneTime) {
    {
        Stopwatch watch(stats_.sceneSeconds);
        uiBatch_->Clear();
        canvases_->CollectAll(*uiBatch_);
    }
    stats_.uiDrawCalls += uiPass_->Draw(*uiBatch_, *atlas_, frameSize(), drawOrigin(), sceneTime);
    stats_.uiQuads += uiBatch_->quadCount();
}

std::set<std::string> GlRenderer::missingAssets() const {
    // The cache is null if loading the functions failed, and world_ is null until the first
    // Render, so both are tested.
    std::set<std::string> missing = spritesAndGlyphs_ ? spritesAndGlyphs_->missing() : std::set<std::string>{};
    if (world_)
        missing.insert(world_->missing().begin(), world_->missing().end());
    return missing;
}

void GlRenderer::DrawUiBatch(const UiBatch& batch, const glm::vec4& clearColor) {
    if (!ok_)
        return;
    // Unframed: the batch gets the whole surface, and there is no pillarbox.
    BeginFrame(surface_.drawableSize(), clearColor, false);
    stats_.uiDrawCalls = uiPass_->Draw(batch, *atlas_, frameSize(), drawOrigin());
    stats_.uiQuads = batch.quadCount();
    EndFrame();
}

// Reads a rectangle of frame_'s size whose lower-left corner is `at`, and leaves framebuffer 0
// bound for reading.
RgbaImage GlRenderer::ReadPixels(GLuint framebuffer, glm::ivec2 at) const {
    RgbaImage image;
    image.width = frame_.z;
    image.height = frame_.w;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(at.x, at.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL returns the bottom row first, while the image keeps its top row first.
    image.FlipRows();
    // The frame is opaque; what the passes left in alpha is not part of the picture.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

// Gives an empty image before the first frame, or when a shown frame was not kept. The offscreen
// framebuffer can be read after presenting, as its contents stay.
RgbaImage GlRenderer::ReadFrame() {
    if (!ok_ || !drawn_)
        return {};
    if (!showsFrames_)
        return WithPillarbox(ReadPixels(framebuffer_, glm::ivec2(0)));
    return keptFrame_.pixels.empty() ? RgbaImage{} : WithPillarbox(keptFrame_);
}

RgbaImage GlRenderer::WithPillarbox(RgbaImage frame) const {
    if (frame_ == glm::ivec4(0, 0, surfaceSize_))
        return frame;
    RgbaImage whole;
    whole.width = surfaceSize_.x;
    whole.height = surfaceSize_.y;
    // Rounded first because the conversion to bytes drops the fraction: 50.9 would become 50
    // instead of 51.
    const glm::u8vec4 side(glm::round(kPillarboxColor * 255.0f));
    whole.pixels.resize(static_cast<size_t>(whole.width) * whole.height * 4);
    for (size_t i = 0; i < whole.pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            whole.pixels[i + c] = side[c];
    // Rows from the top: the frame's top row is the surface's row height - (y + h).
    const int top = surfaceSize_.y - (frame_.y + frame_.w);
    // With a surface 100 high and a frame 70 high at y 10, top is 20, so rows 20 to 89 receive the
    // frame.
    for (int row = 0; row < frame.height; ++row)
        std::copy_n(&frame.pixels[static_cast<size_t>(row) * frame.width * 4],
                    static_cast<size_t>(frame.width) * 4,
                    &whole.pixels[(static_cast<size_t>(top + row) * whole.width + frame_.x) * 4]);
    return whole;
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    if (!ok_) {
        error = "the renderer did not start: " + error_;
        return false;
    }
    // Before the first frame this test does not apply, and SavePng is handed the empty image from
    // ReadFrame.
    if (showsFrames_ && !keepFrames_ && drawn_) {
        error = "the window's frames are not kept (the run was not started to save screenshots)";
        return false;
    }
    return SavePng(file, ReadFrame(), error);
}

}  // namespace engine::render
