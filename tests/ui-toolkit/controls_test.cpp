/*
 * Exercises the slider, toggle, dropdown and button through simulated pointer input and through
 * their setters. Fixture helpers build the rectangles, Tap or Post sends the pointer to a point
 * given by ScreenAt, and frames let animations and state changes proceed. The tests then compare
 * the control's value with what it drives: a fill, a mark, a caption, a scale or a colour.
 * Listeners append to local vectors, so a single comparison checks how often, in what order and
 * with which values they were called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class Controls : public UiTest {};

// One row: the range and the value to set, then the value kept and its place in the range from 0
// to 1.
struct SliderCase {
    float min, max, value;
    bool whole;
    float expectedValue, expectedNormalized;
};

class SliderValues : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, ClampAndNormalizeWithoutDividingByZero) {
    const SliderCase& c = GetParam();
    engine::GameObject& track = Rect("Slider", nullptr, {0, 0}, {400, 40});
    engine::GameObject& fill = Rect("Fill", &track, {0, 0}, {0, 0});
    auto& slider = track.AddComponent<engine::Slider>();
    slider.fillRect = fill.rectTransform();
    // Rounding and both limits are set before the value, so that the value is judged against the
    // final range. With 0 to 10, 15 is held at 10 and normalizes to 1; 2.6 in whole numbers
    // becomes 3 and normalizes to 0.3.
    slider.SetWholeNumbers(c.whole);
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetValue(c.value);
    EXPECT_FLOAT_EQ(slider.value(), c.expectedValue);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), c.expectedNormalized);
    // The fill's right anchor is the normalized value. When min equals max, (value - min) / (max -
    // min) would be 0 / 0, and that NaN would spread into the fill's size, so such ranges must
    // normalize to 0.
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax.x, c.expectedNormalized);
    EXPECT_FALSE(std::isnan(fill.rectTransform()->size().x));
}

// NAN needs its own row because its comparisons are all false, so an ordinary clamp can let it
// through; here it must land on the minimum. In the last row 7 is clamped to 5, yet the normalized
// value is still 0.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderValues,
                         ::testing::Values(SliderCase{0, 0, 5, false, 0, 0},  // a bar with nothing to fill
                                           SliderCase{0, 0, 0, false, 0, 0},
                                           SliderCase{0, 10, 5, false, 5, 0.5f},
                                           SliderCase{0, 10, 15, false, 10, 1},
                                           SliderCase{0, 10, -3, false, 0, 0},
                                           SliderCase{0, 10, NAN, false, 0, 0},
                                           SliderCase{0, 10, 2.6f, true, 3, 0.3f},
                                           SliderCase{5, 5, 7, false, 5, 0}));

TEST_F(Controls, SliderFollowsThePointerAndTellsItsListeners) {
    engine::Image& track = Panel("Slider", nullptr, {0, 0}, {400, 40});
    engine::GameObject& fill = Rect("Fill", &track.gameObject(), {0, 0}, {0, 0});
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.fillRect = fill.rectTransform();
    slider.SetMaxValue(100);
    std::vector<float> heard;
    // Added after the range is set, so only the taps can end up in the list.
    slider.AddListener([&](float v) { heard.push_back(v); });
    // The track runs from -200 to 200, so x = 100 lies at (100 + 200) / 400 = 0.75, which is 75 on
    // a scale of 0 to 100.
    Tap(ScreenAt({100, 0}));  // three quarters along
    EXPECT_NEAR(slider.value(), 75.0f, 1e-3f);
    slider.SetInteractable(false);
    // This tap would give 25 on an active slider. The value stays at 75 and the listener hears
    // nothing.
    Tap(ScreenAt({-100, 0}));
    EXPECT_NEAR(slider.value(), 75.0f, 1e-3f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 75.0f, 1e-3f);
}

TEST_F(Controls, ToggleFlipsOnClickAndShowsItsMark) {
    engine::Image& box = Panel("Toggle", nullptr, {0, 0}, {100, 100});
    engine::Image& mark = Panel("Mark", &box.gameObject(), {0, 0}, {50, 50});
    auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> heard;
    toggle.AddListener([&](bool on) { heard.push_back(on); });
    // The toggle starts on, so the first tap turns it off and hides the mark.
    Tap(ScreenAt({0, 0}));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    Tap(ScreenAt({0, 0}));
    toggle.SetIsOn(true);  // no change, nothing heard
    // The second argument silences the listeners, but the state and the mark still change. That is
    // why only the two taps are heard.
    toggle.SetIsOn(false, false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mark.enabled());
}

TEST_F(Controls, DropdownListsItsOptionsAndChoosesTheClickedOne) {
    engine::Image& field = Panel("Dropdown", nullptr, {0, 600}, {400, 80});
    auto& caption = Rect("Caption", &field.gameObject(), {0, 0}, {400, 80}).AddComponent<engine::Label>();
    engine::GameObject& list = Rect("List", &field.gameObject(), {0, -300}, {400, 400});
    engine::Image& item = Panel("Item", &list, {0, 0}, {400, 80});
    Rect("Text", &item.gameObject(), {0, 0}, {400, 80}).AddComponent<engine::Label>();
    auto& dropdown = field.gameObject().AddComponent<engine::Dropdown>();
    dropdown.captionText = &caption;
    dropdown.listObject = &list;
    dropdown.itemTemplate = &item.gameObject();
    item.gameObject().SetActive(false);
    list.SetActive(false);
    dropdown.SetOptions({"Park 1", "Park 2", "Park 3"});
    // Setting the options selects the first one. The listener is added afterwards, so it hears
    // only the later choice.
    EXPECT_EQ(caption.text(), "Park 1");
    std::vector<int> heard;
    dropdown.AddListener([&](int v) { heard.push_back(v); });

    Tap(ScreenAt({0, 600}));
    ASSERT_TRUE(dropdown.expanded());
    const auto items = dropdown.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->GetComponentInChildren<engine::Label>()->text(), "Park 3");
    // Pressing the item's button directly keeps the list's layout out of the test. The frame that
    // follows gives the list time to close.
    items[2]->GetComponent<engine::Button>()->Press();
    Frame();
    EXPECT_FALSE(dropdown.expanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text(), "Park 3");
    EXPECT_EQ(heard, std::vector<int>{2});
    // With no options left there is no valid index, so the value becomes -1 and the old caption is
    // cleared.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), -1);
    EXPECT_EQ(caption.text(), "");
}

TEST_F(Controls, HeldButtonShowsThePressedLookAndComesBackExactly) {
    engine::Image& face = Panel("Button", nullptr, {0, 0}, {200, 100});
    face.color = glm::vec4(0.5f, 0.8f, 1.0f, 1.0f);
    // A scale and a colour other than 1 reveal whether the look is relative to the button's own.
    // Applying pressedScale anew on each of the ten frames would shrink it far below 2 *
    // pressedScale.
    face.transform().SetLocalScale(glm::vec3(2.0f));
    auto& button = face.gameObject().AddComponent<engine::Button>();
    Post(engine::WindowEvent::Kind::PointerDown, ScreenAt({0, 0}));
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FLOAT_EQ(button.pressAmount(), 1.0f);
    EXPECT_FLOAT_EQ(face.transform().localScale().x, 2.0f * button.pressedScale);
    // Pressing darkens the colour but must leave alpha alone, or the button would turn
    // see-through.
    EXPECT_LT(face.color.r, 0.5f);
    EXPECT_FLOAT_EQ(face.color.a, 1.0f);
    Post(engine::WindowEvent::Kind::PointerUp, ScreenAt({0, 0}));
    Frame();
    EXPECT_GT(button.pressAmount(), 0.0f);  // it eases back rather than jumping
    for (int i = 0; i < 10; ++i)
        Frame();
    // Compared exactly, without tolerance: after easing back, the original scale and colour must
    // return with no rounding residue.
    EXPECT_EQ(face.transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(face.color, glm::vec4(0.5f, 0.8f, 1.0f, 1.0f));
}

TEST_F(Controls, ButtonHiddenWhileHeldRestsAtOnce) {
    engine::Image& face = Panel("Button", nullptr, {0, 0}, {200, 100});
    auto& button = face.gameObject().AddComponent<engine::Button>();
    Post(engine::WindowEvent::Kind::PointerDown, ScreenAt({0, 0}));
    Frame();
    Frame();
    // No frame runs after this, so the reset has to happen during deactivation itself and cannot
    // wait for the easing.
    face.gameObject().SetActive(false);
    EXPECT_EQ(face.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(face.color, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(button.pressAmount(), 0.0f);
}

}  // namespace
}  // namespace uitest
