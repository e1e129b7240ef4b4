#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/desktop/SdlEventTranslator.h"
#include "engine/platform/PortraitFrame.h"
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
// OpenGL 3.3 core otherwise. High-DPI aware: size() is the size in pixels of the portrait frame
// of the drawable (see PortraitFrame), and pointers are reported in the frame's pixels.
class SdlWindow final : public Window, public render::GlSurface {
public:
    // Opens the window (SDL's video must be initialised); nothing and the reason in `error` when
    // neither context can be made.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    glm::ivec2 size() const override;
    ScreenOrientation orientation() const override;
    std::vector<WindowEvent> PollEvents() override;
    void SetScreenNeverSleeps(bool neverSleeps) override;
    void Inject(const WindowEvent& event) override { injected_.push_back(event); }

    render::GlFunctions::GetProcAddress procAddress() const override { return &SDL_GL_GetProcAddress; }
    render::GlslDialect dialect() const override { return dialect_; }
    glm::ivec2 drawableSize() const override;
    void Present() override;  // nothing once the display is lost
    bool showsFrames() const override { return showsFrames_; }
    bool syncsToDisplay() const override { return syncsToDisplay_; }
    // Changes the window's size in screen points (tests of other window shapes).
    void Resize(glm::ivec2 points) { SDL_SetWindowSize(window_, points.x, points.y); }
    // Called with false when the window loses focus or is minimised, and with true when it is
    // focused and shown again (the platform holds the sound meanwhile).
    void SetActivityListener(std::function<void(bool active)> listener) {
        activityListener_ = std::move(listener);
    }

    // Whether the X display went away or the window was destroyed from outside (the window then
    // reports a quit once and draws no more), and how.
    bool displayLost() const;
    std::string displayLostReason() const;

    // Makes this window's context the current one (after another window's was).
    void MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

private:
    SdlWindow(SDL_Window* window, SDL_GLContext context, render::GlslDialect dialect, bool syncsToDisplay,
              bool showsFrames)
        : window_(window),
          context_(context),
          dialect_(dialect),
          syncsToDisplay_(syncsToDisplay),
          showsFrames_(showsFrames) {}
    glm::ivec2 windowSize() const;
    void NoteActivity(const WindowEvent& event);
    // Moves a pointer event into the portrait frame's pixels; false for one that stays outside it.
    bool IntoFrame(WindowEvent& event, const glm::ivec4& frame);

    SDL_Window* window_;
    SDL_GLContext context_;
    render::GlslDialect dialect_;
    bool syncsToDisplay_;
    bool showsFrames_;
    SdlEventTranslator translator_;
    std::vector<WindowEvent> injected_;
    std::function<void(bool)> activityListener_;
    bool focused_ = true;
    bool minimized_ = false;
    std::set<int> outsidePointers_;  // pressed beside the frame, not yet released
    bool quitForLostDisplay_ = false;
};

}  // namespace engine::desktop
