#include "engine/desktop/SdlWindow.h"

namespace engine::desktop {

namespace {

struct ContextKind {
    int profile, major, minor;
    render::GlslDialect dialect;
};

constexpr ContextKind kContexts[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, render::GlslDialect::Es300},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, render::GlslDialect::Core330},
};

void RequestContext(const ContextKind& kind) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own framebuffer
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (const ContextKind& kind : kContexts) {
        if (options.desktopGlOnly && kind.profile == SDL_GL_CONTEXT_PROFILE_ES)
            continue;
        RequestContext(kind);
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
        return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, kind.dialect, syncs));
    }
    return nullptr;
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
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

ScreenOrientation SdlWindow::orientation() const {
    const glm::ivec2 s = drawableSize();
    return s.y >= s.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

std::vector<WindowEvent> SdlWindow::PollEvents() {
    std::vector<WindowEvent> events;
    events.swap(injected_);
    const glm::ivec2 window = windowSize(), drawable = drawableSize();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto translated = translator_.Translate(event, window, drawable)) {
            NoteActivity(*translated);
            events.push_back(*translated);
        }
    return events;
}

void SdlWindow::NoteActivity(const WindowEvent& event) {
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
