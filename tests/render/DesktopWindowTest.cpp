#include <gtest/gtest.h>

#include "OffscreenWindow.h"

namespace {

void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// Losing focus or being minimised holds the sound until the window is focused and shown again;
// the game still sees every focus and pause event, and injected events come first.
TEST(DesktopWindow, ActivityFollowsFocusAndMinimising) {
    auto platform = rendertest::OffscreenPlatform();
    if (!platform)
        GTEST_SKIP();
    auto& window = platform->window();
    std::vector<bool> activity;
    window.SetActivityListener([&](bool active) { activity.push_back(active); });
    window.PollEvents();
    window.Inject({engine::WindowEvent::Kind::PointerDown, false, {5, 5}, 0});
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    const auto events = window.PollEvents();
    window.SetActivityListener(nullptr);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, engine::WindowEvent::Kind::PointerDown);
    EXPECT_EQ(events[1].kind, engine::WindowEvent::Kind::Focus);
    EXPECT_EQ(events[2].kind, engine::WindowEvent::Kind::Pause);
    EXPECT_EQ(activity, (std::vector<bool>{false, true}));
}

}  // namespace
