#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What the window reports between frames; the frame loop delivers these before anything else:
// focus and pause to every live component, quit to Engine::Quit, pointer events to the engine's
// pointer listener (the UI toolkit).
struct WindowEvent {
    enum class Kind { Focus, Pause, Quit, PointerDown, PointerMove, PointerUp };
    Kind kind;
    bool value = false;        // Focus: has focus; Pause: paused
    glm::vec2 position{0.0f};  // pointer events: pixels from the screen's lower-left corner
    int pointerId = 0;         // pointer events: which finger (0 for the mouse)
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
    // Queues an event as if the window had reported it (input scripts); delivered with the next poll.
    virtual void Inject(const WindowEvent& event) = 0;
    // True when presenting a frame waits for the display's vertical blank.
    virtual bool syncsToDisplay() const { return false; }

    int width() const { return size().x; }
    int height() const { return size().y; }
};

inline bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace engine
