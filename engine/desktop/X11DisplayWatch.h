#pragma once
#include <SDL.h>

#include <string>

namespace engine::desktop {

// Keeps a lost X display from ending the process. Xlib's own handlers end the program with status 1
// when the X server goes away (or closes the connection, as xkill does) and when a request names a
// window that someone else destroyed; with the watch installed both are noted instead, so that the
// window can report a quit and the game leaves as it does when its window is closed, its progress
// saved. Only the first display loss is kept; nothing is installed when SDL draws without X11.
class X11DisplayWatch {
public:
    // Installs the handlers on the X connection of `window` (once per process).
    static void Install(SDL_Window* window);
    // Whether the display was lost, and how (empty while it is there).
    static bool lost();
    static std::string reason();
};

}  // namespace engine::desktop
