#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What the window reports between frames; the frame loop delivers these before anything else.
struct WindowEvent {
    enum class Kind { Focus, Pause, Quit };
    Kind kind;
    bool value = false;  // Focus: has focus; Pause: paused
};

// The screen the game draws on.
class Window {
public:
    virtual ~Window() = default;
    // Size in pixels.
    virtual glm::ivec2 size() const = 0;
    virtual ScreenOrientation orientation() const = 0;
    // Events since the last call, oldest first.
    virtual std::vector<WindowEvent> PollEvents() = 0;
    // Keeps the display from dimming or locking while the game runs.
    virtual void SetScreenNeverSleeps(bool neverSleeps) = 0;

    int width() const { return size().x; }
    int height() const { return size().y; }
};

inline bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace engine
