/*
 * Drives small interface widgets inside a running engine and checks what they leave behind: fill
 * amounts, texts, colours, active flags and callbacks. WidgetsTest supplies the engine, a canvas
 * root, Make to build objects under it and Frames to pass time in fixed steps, so effects that
 * come with a delay are read after Frames has run. CountdownTest adds a table of cases to that
 * fixture, and LoadingBarTest adds a ready-made bar. The tab group and the toggle are put together
 * while inactive and switched on last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/CdProgress.h"
#include "ui/widgets/FontGradient.h"
#include "ui/widgets/LongPressDrag.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/PagePoints.h"
#include "ui/widgets/ShowWith.h"
#include "ui/widgets/SimpleProgress.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TabGroup.h"
#include "ui/widgets/TypewriterEffect.h"
#include "ui/widgets/ValueBar.h"

namespace {

// Time advances by this fixed step whatever the real clock does, so frame counts convert exactly:
// 6 frames are 0.1 s.
constexpr float kFrame = 1.0f / 60.0f;

class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() {
        RegisterGameComponents(engine.registry());
        engine.scenes().CreateScene("Main");
        root = &engine::GameObject::Create("UIRoot", nullptr, true);
        root->AddComponent<engine::Canvas>();
    }
    // Without a parent the object goes under the canvas root.
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent != nullptr ? parent : root, true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }

    engine::Engine engine{engine::EngineConfig{}};
    engine::GameObject* root = nullptr;
};

TEST_F(WidgetsTest, AValueBarFillsByItsShareAndIsEmptyWhenTheMaximumIsZero) {
    engine::GameObject& bar = Make("Bar");
    auto& image = bar.AddComponent<engine::Image>();
    auto& values = bar.AddComponent<ValueBar>();
    values.SetMaxValue(200);
    values.SetValue(50);
    // 50 of 200 is a quarter. The later value of 500 exceeds the maximum and is held at a full
    // bar.
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    values.SetValue(500);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    // The value is still above zero here, so a plain division by the maximum would not give 0; the
    // empty bar has to be a case of its own.
    values.SetMaxValue(0);
    EXPECT_FLOAT_EQ(values.normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

// Times are in seconds. The fill is the share already elapsed, 1 - remain / total kept within 0
// and 1, and the text is the time left as hours, minutes and seconds.
struct CountdownCase {
    float remain, total, fill;
    const char* text;
};

class CountdownTest : public WidgetsTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, FillsAsTheTimeRunsOutAndShowsWhatIsLeft) {
    engine::GameObject& bar = Make("Cd");
    auto& progress = bar.AddComponent<CdProgress>();
    progress.imgProgressFill = &Make("Fill", &bar).AddComponent<engine::Image>();
    progress.txtProgress = &Make("Text", &bar).AddComponent<engine::Label>();
    progress.SetProgress(GetParam().remain, GetParam().total);
    // Guards the case with both times at zero, where 0 / 0 would give NaN.
    EXPECT_FALSE(std::isnan(progress.GetProgress()));
    EXPECT_FLOAT_EQ(progress.GetProgress(), GetParam().fill);
    EXPECT_EQ(progress.txtProgress->text(), GetParam().text);
}

// 3661 of 7322 seconds is exactly half, and reads as 1 h 1 min 1 s. With 90 left of 60 the share
// would be -0.5, so the fill stops at 0 while the text still shows the whole 90 seconds.
INSTANTIATE_TEST_SUITE_P(Countdowns, CountdownTest,
                         ::testing::Values(CountdownCase{3600 + 61, 7322, 0.5f, "01:01:01"},
                                           CountdownCase{0, 60, 1.0f, "00:00:00"},
                                           CountdownCase{90, 60, 0.0f, "00:01:30"},
                                           CountdownCase{0, 0, 1.0f, "00:00:00"},  // no total: complete
                                           CountdownCase{5, 0, 1.0f, "00:00:05"}));

class LoadingBarTest : public WidgetsTest {
protected:
    LoadingBarTest() : object(Make("Loading")), bar(object.AddComponent<SimpleProgress>()) {
        bar.txtProgress = &Make("Text", &object).AddComponent<engine::Label>();
    }
    // Must stay declared before bar: members are initialised in declaration order, and bar is
    // created on this object.
    engine::GameObject& object;
    SimpleProgress& bar;
    int calls = 0;
};

TEST_F(LoadingBarTest, CompletesAfterItsTimeAndCallsBackOneFrameLater) {
    bar.InitProgress(0.2f, 0.0f, [this] { ++calls; });
    EXPECT_EQ(bar.txtProgress->text(), "0.0%");
    int frames = 0;
    // Runs at least one frame even if IsGoing is not yet set after InitProgress. The limit of 60
    // frames keeps a bar that never finishes from hanging the test.
    while (bar.IsGoing || frames == 0) {
        Frames(1);
        ++frames;
        ASSERT_LT(frames, 60);
    }
    // 0.2 s is 12 frames, plus one, so 13 are expected; the tolerance of 2.5 frames accepts 11 to
    // 15.
    EXPECT_NEAR(frames * kFrame, 0.2f + kFrame, 2.5f * kFrame);
    EXPECT_EQ(bar.txtProgress->text(), "100.0%");
    // The loop ends in the frame that clears IsGoing, and the callback must not have run by then.
    // The next frame calls it, and the bar's object is inactive afterwards.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(LoadingBarTest, ABarOfNoDurationCompletesInsteadOfStayingEmpty) {
    bar.InitProgress(0.0f, 0.0f, [this] { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bar.txtProgress->text(), "100.0%");
}

// Corners go round from lower left to upper left, upper right and lower right, with y pointing up.
// The colour checks below depend on this order.
engine::UiQuad Quad(float x0, float y0, float x1, float y1) {
    engine::UiQuad q;
    q.corners[0].position = {x0, y0};
    q.corners[1].position = {x0, y1};
    q.corners[2].position = {x1, y1};
    q.corners[3].position = {x1, y0};
    return q;
}

TEST_F(WidgetsTest, AGradientBlendsFromTheStartingEdgeAndNeverGivesNaN) {
    auto& gradient = Make("Text").AddComponent<FontGradient>();
    gradient.OneColor = {1, 0, 0, 1};
    gradient.TwoColor = {0, 0, 1, 1};
    gradient.m_Whole = Whole::Whole;
    // Together the quads span y from 0 to 20. The first quad's upper corners, at y 10, are
    // therefore halfway and get an even mix of both colours.
    std::vector<engine::UiQuad> quads{Quad(0, 0, 10, 10), Quad(10, 0, 20, 20)};
    gradient.ModifyMesh(quads);
    EXPECT_EQ(quads[1].corners[1].color, gradient.OneColor);  // the top of the text
    EXPECT_EQ(quads[0].corners[0].color, gradient.TwoColor);  // its bottom
    EXPECT_EQ(quads[0].corners[1].color, glm::vec4(0.5f, 0, 0.5f, 1));

    gradient.m_Whole = Whole::Every;
    gradient.m_GradientType = GradientType::LeftToRight;
    // All four corners coincide, so a position divided by the width would be 0 / 0. The starting
    // colour is expected instead.
    std::vector<engine::UiQuad> flat{Quad(5, 5, 5, 5)};  // a glyph of no extent
    gradient.ModifyMesh(flat);
    for (const auto& corner : flat[0].corners)
        EXPECT_EQ(corner.color, gradient.OneColor);
}

TEST_F(WidgetsTest, ATabGroupSkipsAHiddenTabAndDoesNotReportTheSameTabTwice) {
    engine::GameObject& group = Make("Tabs");
    group.SetActive(false);  // configured before it is created, as a template is
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& tab = Make("Tab" + std::to_string(i), &group);
        tab.AddComponent<engine::Image>();
        tab.AddComponent<engine::Button>();
        tab.AddComponent<Tab>();
    }
    auto& tabs = group.AddComponent<TabGroup>();
    std::vector<int> changes;
    // Added before activation, so the listener also hears the group's first choice, tab 0.
    tabs.AddChangeListener([&](int index) { changes.push_back(index); });
    group.SetActive(true);
    EXPECT_EQ(changes, std::vector<int>{0});
    ASSERT_EQ(tabs.listTabs.size(), 3u);

    tabs.listTabs[2]->btnTab->Press();
    // Tab 2 is already current from the press, so this adds no entry.
    tabs.SwitchTab(2);
    EXPECT_EQ(changes, (std::vector<int>{0, 2}));
    tabs.listTabs[2]->gameObject().SetActive(false);
    tabs.listTabs[0]->gameObject().SetActive(false);
    // The current tab and tab 0 are both hidden now, which leaves tab 1 as the one the group can
    // move to.
    tabs.UpdateTabs();
    EXPECT_EQ(changes, (std::vector<int>{0, 2, 1}));
}

TEST_F(WidgetsTest, AToggleFlipsOnEachClickAndShowsItsFace) {
    engine::GameObject& object = Make("Toggle");
    object.SetActive(false);
    auto& toggle = object.AddComponent<MyToggle>();
    toggle.goOn = &Make("On", &object);
    toggle.goOff = &Make("Off", &object);
    toggle.btnClick = &object.AddComponent<engine::Button>();
    object.AddComponent<engine::Image>();
    object.SetActive(true);
    EXPECT_FALSE(toggle.goOn->activeSelf());
    std::vector<bool> seen;
    toggle.OnValueChangeListiner([&](bool on) { seen.push_back(on); });
    toggle.btnClick->Press();
    toggle.btnClick->Press();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The recorded values were compared before this call, so the test checks the faces here and
    // leaves open whether SetIsOn notifies listeners.
    toggle.SetIsOn(true);
    EXPECT_TRUE(toggle.goOn->activeSelf());
    EXPECT_FALSE(toggle.goOff->activeSelf());
}

TEST_F(WidgetsTest, PageDotsGrowFromTheirTemplateAndTheMarkerFollowsOneFrameLater) {
    engine::GameObject& object = Make("Pages");
    auto& pages = object.AddComponent<PagePoints>();
    pages.transBgRoot = &Make("Dots", &object);
    pages.goBgTemplate = &Make("Dot", &object);
    pages.goCurPoint = &Make("Marker", &object);
    pages.SetPageCount(3);
    ASSERT_EQ(pages.transBgRoot->childCount(), 3u);
    // Moves the last dot away from the origin, so the marker cannot match its position merely by
    // staying where it was created.
    pages.transBgRoot->GetChild(2)->transform().SetLocalPosition({40, 0, 0});
    pages.SetCurPage(7);
    // The request is held until frames run, so the index is still the old one. Page 7 of 3 then
    // becomes index 2.
    EXPECT_EQ(pages.nCurIndex, 0);
    Frames(2);
    EXPECT_EQ(pages.nCurIndex, 2);  // clamped to the last page
    EXPECT_EQ(pages.goCurPoint->transform().position(), pages.transBgRoot->GetChild(2)->transform().position());
    pages.SetPageCount(0);
    Frames(2);
    EXPECT_FALSE(pages.goCurPoint->activeSelf());
}

TEST_F(WidgetsTest, ATypewriterShowsOneMoreCharacterPerInterval) {
    engine::GameObject& object = Make("Text");
    auto& label = object.AddComponent<engine::Label>();
    // The middle character takes several bytes in UTF-8, so stepping by bytes would show a broken
    // text.
    label.SetText("a车c");
    auto& typewriter = object.AddComponent<TypewriterEffect>();
    // Despite its name this works as the seconds between characters: 0.1 is 6 frames. After 7
    // frames one character is out, and after 13 frames two are.
    typewriter.charsPerSecond = 0.1f;
    typewriter.StartEffect();
    EXPECT_EQ(label.text(), "");
    Frames(7);
    EXPECT_EQ(label.text(), "a");
    Frames(6);
    EXPECT_EQ(label.text(), "a车");
    typewriter.StopEffect();
    EXPECT_EQ(label.text(), "a车c");
    EXPECT_FALSE(typewriter.isActive);
}

TEST_F(WidgetsTest, APressReleasedBeforeTheHoldTimeNeverDrags) {
    engine::GameObject& handle = Make("Handle");
    auto& drag = handle.AddComponent<LongPressDrag>();
    drag.transDragTarget = &Make("Target");
    int begun = 0;
    drag.OnBeginDragAction = [&] { ++begun; };
    engine::PointerEventData press;
    press.position = {100, 100};
    drag.OnPointerDown(press);
    Frames(2);  // 0.033 s
    drag.OnPointerUp(press);
    // Five frames last longer than the hold that succeeds below, so a release that failed to
    // cancel the press would show up as a drag.
    Frames(5);
    EXPECT_EQ(begun, 0);

    drag.OnPointerDown(press);
    // Four frames, about 0.067 s, are enough to start the drag, while the two above were not.
    Frames(4);
    EXPECT_EQ(begun, 1);
    engine::PointerEventData move = press;
    move.position = {160, 100};
    drag.OnDrag(move);
    // The pointer went from x 100 to 160, and the target moves by the same 60 from its start at 0.
    EXPECT_FLOAT_EQ(drag.transDragTarget->transform().localPosition().x, 60.0f);
}

TEST_F(WidgetsTest, ShowWithBringsItsObjectsAlongUnlessItsWholeParentHides) {
    engine::GameObject& form = Make("Form");
    engine::GameObject& panel = Make("Panel", &form);
    engine::GameObject& button = Make("Button", &form);
    panel.AddComponent<ShowWith>().listObjects = {&button};
    panel.SetActive(false);
    EXPECT_FALSE(button.activeSelf());
    panel.SetActive(true);
    EXPECT_TRUE(button.activeSelf());
    // Hiding the form leaves the panel's own flag set, unlike the direct SetActive above. The
    // button is a child of the same form and must have its own flag set once the form is back.
    form.SetActive(false);
    form.SetActive(true);
    EXPECT_TRUE(button.activeSelf());
}

}  // namespace
