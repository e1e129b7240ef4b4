/*
 * Maps one SDL event to at most one engine event, dispatching on its type to the mouse, finger or
 * window handler. The handlers share no state, but each remembers enough to drop events that don't
 * fit: whether the left button is down, which fingers touch, and whether the window is minimised.
 * A pointer's moves and release are therefore reported only after its press. This works only if
 * one translator sees the events in the order SDL delivers them.
 */
#include "engine/desktop/SdlEventTranslator.h"

#include <algorithm>

namespace engine::desktop {

namespace {

WindowEvent Pointer(WindowEvent::Kind kind, glm::vec2 position, int id) {
    WindowEvent event{kind};
    event.position = position;
    event.pointerId = id;
    return event;
}

WindowEvent Flag(WindowEvent::Kind kind, bool value) {
    WindowEvent event{kind};
    event.value = value;
    return event;
}

}  // namespace

std::optional<WindowEvent> SdlEventTranslator::Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                                         glm::ivec2 drawableSize) {
    switch (event.type) {
    case SDL_QUIT:
        return WindowEvent{WindowEvent::Kind::Quit};
    case SDL_WINDOWEVENT:
        return FromWindow(event.window);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return Mouse(event, windowSize, drawableSize);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return Finger(event.tfinger, drawableSize);
    default:
        return std::nullopt;
    }
}

std::optional<WindowEvent> SdlEventTranslator::Mouse(const SDL_Event& event, glm::ivec2 windowSize,
                                                     glm::ivec2 drawableSize) {
    const bool motion = event.type == SDL_MOUSEMOTION;
    if ((motion ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID)
        return std::nullopt;
    // Window points and drawable pixels differ on high-DPI screens. In a 400x300 window with an
    // 800x600 drawable the scale is 2 and the point (0, 0) becomes (1, 599): the half point aims
    // at the centre and y is flipped. The max avoids dividing by zero.
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    const glm::vec2 point = motion ? glm::vec2(event.motion.x, event.motion.y) : glm::vec2(event.button.x, event.button.y);
    const glm::vec2 position((point.x + 0.5f) * scale.x, drawableSize.y - (point.y + 0.5f) * scale.y);
    if (motion)
        return mouseDown_ ? std::optional(Pointer(WindowEvent::Kind::PointerMove, position, 0)) : std::nullopt;
    if (event.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A press while already down, or a release without a press, is dropped, so presses and
    // releases alternate.
    if (down == mouseDown_)
        return std::nullopt;
    mouseDown_ = down;
    return Pointer(down ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp, position, 0);
}

std::optional<WindowEvent> SdlEventTranslator::Finger(const SDL_TouchFingerEvent& finger, glm::ivec2 drawableSize) {
    const glm::vec2 position(finger.x * drawableSize.x, (1.0f - finger.y) * drawableSize.y);
    auto known = fingers_.find(finger.fingerId);
    if (finger.type == SDL_FINGERDOWN) {
        if (known != fingers_.end())
            return std::nullopt;
        // Numbers are reused: with fingers 1 and 2 down, lifting 1 makes the next touch 1 again,
        // while 2 keeps its number.
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        fingers_[finger.fingerId] = id;
        return Pointer(WindowEvent::Kind::PointerDown, position, id);
    }
    if (known == fingers_.end())
        return std::nullopt;
    // Copied out first, because erasing the entry invalidates the iterator.
    const int id = known->second;
    if (finger.type == SDL_FINGERUP) {
        fingers_.erase(known);
        return Pointer(WindowEvent::Kind::PointerUp, position, id);
    }
    return Pointer(WindowEvent::Kind::PointerMove, position, id);
}

std::optional<WindowEvent> SdlEventTranslator::FromWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return Flag(WindowEvent::Kind::Focus, true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return Flag(WindowEvent::Kind::Focus, false);
    case SDL_WINDOWEVENT_MINIMIZED:
        if (minimized_)
            return std::nullopt;
        minimized_ = true;
        return Flag(WindowEvent::Kind::Pause, true);
    case SDL_WINDOWEVENT_RESTORED:
        // SDL also reports a restore when a maximised window returns to normal size; nothing was
        // paused then, so nothing resumes.
        if (!minimized_)
            return std::nullopt;
        minimized_ = false;
        return Flag(WindowEvent::Kind::Pause, false);
    default:
        return std::nullopt;
    }
}

}  // namespace engine::desktop
