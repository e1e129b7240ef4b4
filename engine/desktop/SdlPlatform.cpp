/*
 * Brings up the desktop in dependency order: SDL video, then the window with its OpenGL context,
 * then the renderer, then sound. The first failing step fills in the reason and returns null, and
 * the destructor of the half-built object undoes what was started.
 */
#include "engine/desktop/SdlPlatform.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/audio/SdlSound.h"
#include "engine/render/GlRenderer.h"

namespace engine::desktop {

namespace {

// SDL falls back to a driver that draws nowhere when it finds no display; a window nobody can see
// is only wanted when it was asked for by name (SDL_VIDEODRIVER=offscreen in tests).
bool DrawsNowhereUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    const std::string current = driver;
    if (current != "offscreen" && current != "dummy")
        return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A substring search, so a list such as "x11,offscreen" also counts as asking for it.
    return asked == nullptr || std::string(asked).find(current) == std::string::npos;
}

}  // namespace

std::shared_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string& error) {
    std::shared_ptr<SdlPlatform> platform(new SdlPlatform());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return nullptr;
    }
    // Set before the later checks, so that any early return still shuts the subsystems down.
    platform->sdlStarted_ = true;
    if (DrawsNowhereUnasked()) {
        error = "no display was found (neither DISPLAY nor WAYLAND_DISPLAY names one)";
        return nullptr;
    }
    platform->window_ = SdlWindow::Open(options, error);
    if (!platform->window_)
        return nullptr;
    platform->renderer_ = std::make_unique<render::GlRenderer>(*platform->window_);
    if (!platform->renderer_->ok()) {
        error = "cannot draw: " + platform->renderer_->error();
        return nullptr;
    }
    Log::Info("drawing with " + platform->renderer_->description());
    auto sound = std::make_unique<SdlSound>();
    // The listener holds a bare pointer to the sound, so window events must not be polled once
    // sound_ is gone.
    platform->window_->SetActivityListener([held = sound.get()](bool active) { held->SetPaused(!active); });
    platform->sound_ = std::move(sound);
    return platform;
}

SdlPlatform::~SdlPlatform() {
    sound_.reset();
    renderer_.reset();
    // Asked while the window still exists, and after the renderer has gone, since that was built
    // on the window. With the display lost, SDL is not shut down, because that would use the dead
    // connection.
    const bool displayLost = window_ && window_->displayLost();
    window_.reset();
    if (sdlStarted_ && !displayLost)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine::desktop
