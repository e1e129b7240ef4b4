#include "engine/desktop/SdlWindow.h"

#include <string>

#include "engine/desktop/X11DisplayWatch.h"

namespace engine::desktop {

namespace {

struct ContextKind {
    int profile, major, minor;
    render::GlslDialect dialect;
};

// Tried in this order; the first kind that works also fixes the shader dialect the window reports.
constexpr ContextKind kContexts[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, render::GlslDialect::Es300},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, render::GlslDialect::Core330},
};

// A window on a display is drawn into straight and needs the world's depth buffer; an offscreen
// one is not (the renderer draws into its own framebuffer there).
bool ShowsFrames() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || (std::string(driver) != "offscreen" && std::string(driver) != "dummy");
}

void RequestContext(const ContextKind& kind, bool showsFrames) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The world's depth as precise as in the renderer's own framebuffer (24 bits): GLX offers that
    // only packed with a stencil (unused; a bare 24 gets 32 bits, in as much memory).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, showsFrames ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, showsFrames ? 8 : 0);
    // The colour as deep as there too (the frame's alpha is not needed).
    if (showsFrames)
        for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool showsFrames = ShowsFrames();
    for (const ContextKind& kind : kContexts) {
        if (options.desktopGlOnly && kind.profile == SDL_GL_CONTEXT_PROFILE_ES)
            continue;
        RequestContext(kind, showsFrames);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        // The display's vertical sync where it has one; the engine paces the frames besides.
        const bool syncs = SDL_GL_SetSwapInterval(1) == 0;
        X11DisplayWatch::Install(window);
        return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, kind.dialect, syncs, showsFrames));
    }
    return nullptr;
}

SdlWindow::~SdlWindow() {
    // On a lost display the connection is dead: the process leaves without a word to it.
    if (displayLost())
        return;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

bool SdlWindow::displayLost() const {
    return X11DisplayWatch::lost();
}

std::string SdlWindow::displayLostReason() const {
    return X11DisplayWatch::reason();
}

void SdlWindow::Present() {
    if (!displayLost())
        SDL_GL_SwapWindow(window_);
}

glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::size() const {
    const glm::ivec4 frame = PortraitFrame(drawableSize());
    return {frame.z, frame.w};
}

ScreenOrientation SdlWindow::orientation() const {
    const glm::ivec2 s = drawableSize();
    return s.y >= s.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

std::vector<WindowEvent> SdlWindow::PollEvents() {
    std::vector<WindowEvent> events;
    events.swap(injected_);
    const glm::ivec2 window = windowSize(), drawable = drawableSize();
    const glm::ivec4 frame = PortraitFrame(drawable);
    SDL_Event event;
    while (!displayLost() && SDL_PollEvent(&event))
        if (auto translated = translator_.Translate(event, window, drawable)) {
            if (!IntoFrame(*translated, frame))
                continue;
            NoteActivity(*translated);
            events.push_back(*translated);
        }
    // A lost display ends the game as closing the window does (once).
    if (displayLost() && !quitForLostDisplay_) {
        quitForLostDisplay_ = true;
        events.push_back(WindowEvent{WindowEvent::Kind::Quit});
    }
    return events;
}

bool SdlWindow::IntoFrame(WindowEvent& event, const glm::ivec4& frame) {
    const bool pointer = event.kind == WindowEvent::Kind::PointerDown ||
                         event.kind == WindowEvent::Kind::PointerMove ||
                         event.kind == WindowEvent::Kind::PointerUp;
    if (!pointer)
        return true;
    event.position -= glm::vec2(frame.x, frame.y);
    // A press on the sides beside the frame touches nothing of the game; what began inside ends there.
    if (event.kind == WindowEvent::Kind::PointerDown) {
        const bool inside = event.position.x >= 0.0f && event.position.x < static_cast<float>(frame.z);
        if (!inside)
            outsidePointers_.insert(event.pointerId);
        return inside;
    }
    if (outsidePointers_.count(event.pointerId) == 0)
        return true;
    if (event.kind == WindowEvent::Kind::PointerUp)
        outsidePointers_.erase(event.pointerId);
    return false;
}

void SdlWindow::NoteActivity(const WindowEvent& event) {
    // Only a change of the combined state is reported. Losing focus calls the listener with false;
    // minimising after that calls nothing, nor does restoring while still unfocused; regaining
    // focus then calls it with true.
    const bool wasActive = focused_ && !minimized_;
    if (event.kind == WindowEvent::Kind::Focus)
        focused_ = event.value;
    else if (event.kind == WindowEvent::Kind::Pause)
        minimized_ = event.value;
    else
        return;
    const bool active = focused_ && !minimized_;
    if (active != wasActive && activityListener_)
        activityListener_(active);
}

void SdlWindow::SetScreenNeverSleeps(bool neverSleeps) {
    if (neverSleeps)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine::desktop
