#include "engine/desktop/X11DisplayWatch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>

namespace engine::desktop {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib's entry points, found in the copy SDL loaded (the game does not link Xlib itself).
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIoErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIoErrorExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);

std::atomic<const char*> lostReason{nullptr};
XErrorHandler previousErrorHandler = nullptr;
::Window watchedWindow = 0;

void NoteLost(const char* reason) {
    const char* none = nullptr;
    lostReason.compare_exchange_strong(none, reason);
}

int OnIoError(Display*) {
    NoteLost("the X server went away or closed the game's connection");
    return 0;
}

// Returning (instead of exiting as Xlib's default does) lets the game quit in its own way; the
// dead connection answers every later request at once.
void OnIoErrorExit(Display*, void*) {}

int OnError(Display* display, XErrorEvent* error) {
    constexpr unsigned char kBadWindow = 3, kBadDrawable = 9;
    if (error->resourceid == watchedWindow &&
        (error->error_code == kBadWindow || error->error_code == kBadDrawable)) {
        NoteLost("the game's window was destroyed from outside");
        return 0;
    }
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

template <class F>
F Symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

#endif

}  // namespace

void X11DisplayWatch::Install(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    static bool installed = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (installed || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    const auto setError = Symbol<SetErrorHandler>(xlib, "XSetErrorHandler");
    const auto setIoError = Symbol<SetIoErrorHandler>(xlib, "XSetIOErrorHandler");
    const auto setIoErrorExit = Symbol<SetIoErrorExitHandler>(xlib, "XSetIOErrorExitHandler");
    // Without the exit handler (Xlib before 1.7) a lost server cannot be survived: leave Xlib be.
    if (setError == nullptr || setIoError == nullptr || setIoErrorExit == nullptr)
        return;
    installed = true;
    watchedWindow = info.info.x11.window;
    previousErrorHandler = setError(&OnError);
    setIoError(&OnIoError);
    setIoErrorExit(info.info.x11.display, &OnIoErrorExit, nullptr);
#else
    (void)window;
#endif
}

bool X11DisplayWatch::lost() {
#if defined(SDL_VIDEO_DRIVER_X11)
    return lostReason.load() != nullptr;
#else
    return false;
#endif
}

std::string X11DisplayWatch::reason() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* reason = lostReason.load();
    return reason != nullptr ? reason : "";
#else
    return "";
#endif
}

}  // namespace engine::desktop
