#pragma once
#include <memory>
#include <string>

#include "engine/desktop/SdlWindow.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlRenderer.h"

namespace engine::desktop {

// The desktop: an SDL window with an OpenGL renderer, and sound on SDL's audio device (held while
// the window is unfocused or minimised; silent where there is no sound device). With
// SDL_VIDEODRIVER=offscreen it draws without any display (tests, screenshots).
class SdlPlatform final : public Platform {
public:
    // Starts SDL's video and opens the window; nothing and the reason in `error` when there is no
    // display or no usable OpenGL.
    static std::shared_ptr<SdlPlatform> Create(const WindowOptions& options, std::string& error);
    ~SdlPlatform() override;

    std::string_view name() const override { return "desktop"; }
    SdlWindow& window() override { return *window_; }
    render::GlRenderer& renderer() override { return *renderer_; }
    SoundOutput& sound() override { return *sound_; }
    bool SupportsTextureFormat(TextureFormat) const override { return false; }

private:
    SdlPlatform() = default;

    bool sdlStarted_ = false;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<render::GlRenderer> renderer_;
    std::unique_ptr<SoundOutput> sound_;
};

}  // namespace engine::desktop
