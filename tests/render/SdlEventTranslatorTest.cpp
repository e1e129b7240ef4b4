/*
 * Feeds hand-made SDL events to the translator and checks the window events that come out, with no
 * window open. The translator remembers the pressed button, the fingers that are down and whether
 * the window is minimised, so the order of the calls within a test is part of what is tested.
 * Positions come in from the top-left in window units and must leave in drawable pixels from the
 * lower-left.
 */
#include <gtest/gtest.h>

#include "engine/desktop/SdlEventTranslator.h"

namespace {

using engine::WindowEvent;
using engine::desktop::SdlEventTranslator;
using Kind = WindowEvent::Kind;

// A 540x960 window drawn at twice its size (a high-DPI screen).
const glm::ivec2 kWindow(540, 960), kDrawable(1080, 1920);

// The default device number stands for a real mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL
// derives from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, not in pixels
// as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowChange(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlEventTranslator, MouseIsPointerZeroInDrawablePixelsFromTheLowerLeft) {
    SdlEventTranslator t;
    EXPECT_FALSE(t.Translate(MouseMotion(10, 10), kWindow, kDrawable)) << "no move while the button is up";
    auto down = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), kWindow, kDrawable);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, Kind::PointerDown);
    EXPECT_EQ(down->pointerId, 0);
    EXPECT_EQ(down->position, glm::vec2(1.0f, 1919.0f));  // the top-left point's centre
    auto move = t.Translate(MouseMotion(269, 479), kWindow, kDrawable);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, Kind::PointerMove);
    // Half a unit is added to reach the point's centre, then the scale of 2 applies: 269.5 * 2 =
    // 539, and 1920 - 479.5 * 2 = 961.
    EXPECT_EQ(move->position, glm::vec2(539.0f, 961.0f));
    auto up = t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 539, 959), kWindow, kDrawable);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, Kind::PointerUp);
    EXPECT_EQ(up->position, glm::vec2(1079.0f, 1.0f));
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 5, 5), kWindow, kDrawable)) << "a second release";
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), kWindow, kDrawable));
    // Letting these through would report one touch twice, as a finger and as pointer zero.
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kWindow,
                             kDrawable))
        << "mouse events made up from touches";
}

TEST(SdlEventTranslator, FingersGetTheSmallestFreeNumberFromOne) {
    SdlEventTranslator t;
    auto a = t.Translate(Finger(SDL_FINGERDOWN, 700, 0.5f, 0.25f), kWindow, kDrawable);
    auto b = t.Translate(Finger(SDL_FINGERDOWN, 900, 0.0f, 1.0f), kWindow, kDrawable);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pointerId, 1);
    EXPECT_EQ(b->pointerId, 2);
    // Fractions need no half-unit shift: 0.5 * 1080 = 540, and (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(a->position, glm::vec2(540.0f, 1440.0f));
    EXPECT_EQ(b->position, glm::vec2(0.0f, 0.0f));
    auto liftA = t.Translate(Finger(SDL_FINGERUP, 700, 0.5f, 0.5f), kWindow, kDrawable);
    ASSERT_TRUE(liftA);
    EXPECT_EQ(liftA->kind, Kind::PointerUp);
    EXPECT_EQ(liftA->pointerId, 1);
    // Lifting finger 700 freed number 1, so the new finger takes it while finger 900 keeps number
    // 2.
    auto c = t.Translate(Finger(SDL_FINGERDOWN, 701, 0.1f, 0.1f), kWindow, kDrawable);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pointerId, 1);
    auto moveB = t.Translate(Finger(SDL_FINGERMOTION, 900, 0.5f, 0.5f), kWindow, kDrawable);
    ASSERT_TRUE(moveB);
    EXPECT_EQ(moveB->kind, Kind::PointerMove);
    EXPECT_EQ(moveB->pointerId, 2);
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f), kWindow, kDrawable)) << "unknown finger";
}

TEST(SdlEventTranslator, WindowChangesBecomeFocusPauseAndQuit) {
    struct Case {
        Uint8 what;
        std::optional<Kind> kind;
        bool value;
    };
    // The rows run in order on one translator: a restore counts just after a minimise, and a
    // second minimise in a row gives nothing. The value is not compared where no event is
    // expected.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, Kind::Focus, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::Focus, true},
        {SDL_WINDOWEVENT_RESTORED, std::nullopt, false},  // not minimised before
        {SDL_WINDOWEVENT_MINIMIZED, Kind::Pause, true},
        {SDL_WINDOWEVENT_MINIMIZED, std::nullopt, false},
        {SDL_WINDOWEVENT_RESTORED, Kind::Pause, false},
        {SDL_WINDOWEVENT_RESIZED, std::nullopt, false},
    };
    SdlEventTranslator t;
    for (const Case& c : cases) {
        auto event = t.Translate(WindowChange(c.what), kWindow, kDrawable);
        ASSERT_EQ(event.has_value(), c.kind.has_value()) << int(c.what);
        if (event) {
            EXPECT_EQ(event->kind, *c.kind);
            EXPECT_EQ(event->value, c.value);
        }
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto event = t.Translate(quit, kWindow, kDrawable);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Quit);
}

}  // namespace
