#pragma once
#include <memory>
#include <string_view>

#include "engine/platform/Notifications.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/SoundOutput.h"
#include "engine/platform/TextureFormat.h"
#include "engine/platform/Window.h"

namespace engine {

// The backends the engine runs on, chosen at start (headless, desktop, ...).
class Platform {
public:
    virtual ~Platform() = default;
    virtual std::string_view name() const = 0;
    virtual Window& window() = 0;
    virtual Renderer& renderer() = 0;
    virtual SoundOutput& sound() = 0;
    virtual bool SupportsTextureFormat(TextureFormat format) const = 0;
    // Messages outside the window; every platform with a session bus shows them over D-Bus.
    virtual std::unique_ptr<Notifications> OpenNotifications(MainThreadDispatcher& dispatcher) {
        return OpenDbusNotifications(dispatcher);
    }
};

}  // namespace engine
