#pragma once
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>

#include "engine/platform/Window.h"

namespace engine::desktop {

// Turns SDL's events into the engine's window events. Pointers are in drawable pixels from the
// lower-left corner (SDL's mouse reports window points from the top, its fingers 0..1 of the
// window); the mouse is pointer 0 and reports moves only while its left button is held; each
// finger gets the smallest free pointer number from 1 while it touches. Mouse events that SDL
// makes up from touches are dropped (the touches themselves arrive). Minimising pauses, restoring
// resumes.
class SdlEventTranslator {
public:
    std::optional<WindowEvent> Translate(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);

private:
    std::optional<WindowEvent> Mouse(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    std::optional<WindowEvent> Finger(const SDL_TouchFingerEvent& finger, glm::ivec2 drawableSize);
    std::optional<WindowEvent> FromWindow(const SDL_WindowEvent& window);

    bool mouseDown_ = false;
    bool minimized_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::desktop
