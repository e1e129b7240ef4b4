#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/SdlEventTranslator.h"
#include "engine/platform/Window.h"
#include "engine/render/GlSurface.h"

namespace engine::desktop {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "parkloop";
    bool desktopGlOnly = false;  // skip OpenGL ES and ask for desktop OpenGL 3.3 core at once
};

// An SDL window with its OpenGL context: OpenGL ES 3.0 where the driver offers it, desktop
// OpenGL 3.3 core otherwise. High-DPI aware: size() is the drawable size in pixels.
class SdlWindow final : public Window, public render::GlSurface {
public:
    // Opens the window (SDL's video must be initialised); nothing and the reason in `error` when
    // neither context can be made.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    glm::ivec2 size() const override { return drawableSize(); }
    ScreenOrientation orientation() const override;
    std::vector<WindowEvent> PollEvents() override;
    void SetScreenNeverSleeps(bool neverSleeps) override;
    void Inject(const WindowEvent& event) override { injected_.push_back(event); }

    render::GlFunctions::GetProcAddress procAddress() const override { return &SDL_GL_GetProcAddress; }
    render::GlslDialect dialect() const override { return dialect_; }
    glm::ivec2 drawableSize() const override;
    void Present() override { SDL_GL_SwapWindow(window_); }
    bool syncsToDisplay() const override { return syncsToDisplay_; }
    // Called with false when the window loses focus or is minimised, and with true when it is
    // focused and shown again (the platform holds the sound meanwhile).
    void SetActivityListener(std::function<void(bool active)> listener) {
        activityListener_ = std::move(listener);
    }

    // Makes this window's context the current one (after another window's was).
    void MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

private:
    SdlWindow(SDL_Window* window, SDL_GLContext context, render::GlslDialect dialect, bool syncsToDisplay)
        : window_(window), context_(context), dialect_(dialect), syncsToDisplay_(syncsToDisplay) {}
    glm::ivec2 windowSize() const;
    void NoteActivity(const WindowEvent& event);

    SDL_Window* window_;
    SDL_GLContext context_;
    render::GlslDialect dialect_;
    bool syncsToDisplay_;
    SdlEventTranslator translator_;
    std::vector<WindowEvent> injected_;
    std::function<void(bool)> activityListener_;
    bool focused_ = true;
    bool minimized_ = false;
};

}  // namespace engine::desktop
