/*
 * Feeds window events through the event system and checks which handlers run and in what order.
 * Post queues an event and Frame processes what is queued, so several posts before one Frame test
 * what happens within a single frame; Tap needs no Frame after it. Recorders on different objects
 * write to one shared log, which makes the order between objects visible. Button tests count
 * listener calls, or look at what a FormShop received through handlers found by name.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Kind = engine::WindowEvent::Kind;

// Writes every pointer event it gets as "<object>.<Event>".
class Recorder : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler,
                 public engine::PointerClickHandler, public engine::PointerEnterHandler,
                 public engine::PointerExitHandler, public engine::DragHandler {
public:
    // The log is borrowed. Recorders given the same vector mix their entries in call order, which
    // the tests compare exactly.
    explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(const engine::PointerEventData&) override { Write("Down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Write("Up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Write("Click"); }
    void OnPointerEnter(const engine::PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Write("Exit"); }
    void OnBeginDrag(const engine::PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(const engine::PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(const engine::PointerEventData&) override { Write("EndDrag"); }

private:
    // The name is that of the object holding the recorder, so an event that hit a child but was
    // handled by the parent is logged under the parent.
    void Write(const std::string& what) { log_->push_back(gameObject().name() + "." + what); }
    std::vector<std::string>* log_;
};

// A form-like owner of handlers, registered under its type name.
class FormShop : public engine::Component, public engine::ClickHandlers {
public:
    std::vector<std::string> calls;
    // The handlers exist only once Awake has run, so a button's name cannot resolve to them before
    // that. They capture this and are valid only as long as the component.
    void Awake() override {
        RegisterHandler("OnClickBuy", [this](const engine::HandlerArgument& a) {
            // The argument is a variant, so its type is tested before it is read: 3 is logged as
            // "Buy 3", and an argument of another type as "Buy -".
            calls.push_back("Buy " + (std::holds_alternative<int32_t>(a) ? std::to_string(std::get<int32_t>(a)) : "-"));
        });
        RegisterHandler("OnClickClose", [this] { calls.push_back("Close"); });
    }
};

class PointerEvents : public UiTest {
protected:
    // Done in the constructor so that the type name is known before a test body builds a form; the
    // handler names on buttons begin with it.
    PointerEvents() { engine_.registry().Register<FormShop>("FormShop"); }
    Recorder& Recorded(engine::Image& image) { return image.gameObject().AddComponent<Recorder>(log); }
    std::vector<std::string> log;
};

TEST_F(PointerEvents, APressAndReleaseOnOneObjectIsAClickAndAMouseMovingUnpressedIsNothing) {
    Recorded(Panel("A", nullptr, {0, 0}, {200, 200}));
    Post(Kind::PointerMove, ScreenAt({0, 0}));  // the mouse is treated as a finger: no hover
    Frame();
    EXPECT_TRUE(log.empty());
    Tap(ScreenAt({0, 0}));
    // Enter comes with the press and Exit follows the release, since a lifted finger is over
    // nothing. Up comes before Click.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(PointerEvents, ReleasingOverAnotherObjectIsNoClick) {
    Recorded(Panel("A", nullptr, {-300, 0}, {200, 200}));
    Recorded(Panel("B", nullptr, {300, 0}, {200, 200}));
    Post(Kind::PointerDown, ScreenAt({-300, 0}));
    // There is no move in between, so the release itself carries the new position. Up still goes
    // to A, which took the press, and B hears nothing.
    Post(Kind::PointerUp, ScreenAt({300, 0}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.Exit"}));
}

TEST_F(PointerEvents, EventsGoUpToTheFirstParentThatHandlesThem) {
    engine::Image& button = Panel("Button", nullptr, {0, 0}, {300, 300});
    Recorded(button);
    Panel("Icon", &button.gameObject(), {0, 0}, {100, 100});  // a target with no handlers of its own
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Button.Enter", "Button.Down", "Button.Up", "Button.Click", "Button.Exit"}));
}

TEST_F(PointerEvents, ADragPastTheThresholdBeginsMovesAndEndsAndCancelsTheClick) {
    engine::Image& list = Panel("List", nullptr, {0, 0}, {600, 600});
    Recorded(list);
    Post(Kind::PointerDown, ScreenAt({0, 0}));
    Post(Kind::PointerMove, ScreenAt({0, 5}));  // within the threshold: no drag yet
    Post(Kind::PointerMove, ScreenAt({0, 40}));
    Post(Kind::PointerMove, ScreenAt({0, 80}));
    Post(Kind::PointerUp, ScreenAt({0, 80}));
    Frame();
    // The move to 40 crosses the threshold and gives both BeginDrag and a first Drag; the move to
    // 80 gives the second. Up comes before EndDrag, and no Click follows.
    EXPECT_EQ(log, (std::vector<std::string>{"List.Enter", "List.Down", "List.BeginDrag", "List.Drag", "List.Drag",
                                             "List.Up", "List.EndDrag", "List.Exit"}));
}

TEST_F(PointerEvents, DraggingAScrollViewThroughAButtonScrollsAndDoesNotClick) {
    engine::Image& view = Panel("View", nullptr, {0, 0}, {600, 600});
    engine::GameObject& content = Rect("Content", &view.gameObject(), {0, 0}, {600, 2000});
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = content.rectTransform();
    // Unrestricted movement keeps the content from being held at its bounds or pulled back, so its
    // offset can be compared exactly with the pointer's travel.
    scroll.movementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::Image& item = Panel("Item", &content, {0, 0}, {300, 100});
    auto& button = item.gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });

    Post(Kind::PointerDown, ScreenAt({0, 0}));
    Post(Kind::PointerMove, ScreenAt({0, 30}));
    Post(Kind::PointerMove, ScreenAt({0, 120}));
    Post(Kind::PointerUp, ScreenAt({0, 120}));
    Frame();
    EXPECT_EQ(clicks, 0);
    // The content moves by the whole 120 units, 30 and then 90, so the distance covered before the
    // drag began is not lost.
    EXPECT_NEAR(content.rectTransform()->anchoredPosition.y, 120.0f, 1e-3f);
    // The item has moved up with the content, so it is now found at 120. This tap also shows that
    // the drag cancelled only its own click.
    Tap(ScreenAt({0, 120}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, ButtonsCallTheHandlerTheirOwnerRegisteredByName) {
    engine::GameObject& form = Rect("FormShop", nullptr, {0, 0}, {1080, 1920});
    auto& shop = form.AddComponent<FormShop>();
    engine::Image& buy = Panel("BtnBuy", &form, {-200, 0}, {200, 100});
    auto& buyButton = buy.gameObject().AddComponent<engine::Button>();
    buyButton.onClick = "FormShop.OnClickBuy";
    buyButton.onClickArgument = int32_t{3};
    engine::Image& close = Panel("BtnClose", &form, {200, 0}, {200, 100});
    close.gameObject().AddComponent<engine::Button>().onClick = "FormShop.OnClickClose";
    EXPECT_TRUE(buyButton.HandlerResolves());

    Tap(ScreenAt({-200, 0}));
    Tap(ScreenAt({200, 0}));
    // The third tap lands on the same button but must add nothing, so the list of calls stays at
    // two.
    buyButton.SetInteractable(false);
    Tap(ScreenAt({-200, 0}));
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"Buy 3", "Close"}));
}

TEST_F(PointerEvents, AHandlerNothingOffersIsReportedNotIgnored) {
    engine::GameObject& form = Rect("FormShop", nullptr, {0, 0}, {1080, 1920});
    form.AddComponent<FormShop>();
    engine::Image& image = Panel("Btn", &form, {0, 0}, {200, 100});
    auto& button = image.gameObject().AddComponent<engine::Button>();
    // The first name has a known component without such a handler, the second an unknown
    // component. Both must fail in the same way.
    for (const char* name : {"FormShop.OnClickSell", "FormOther.OnClickBuy"}) {
        button.onClick = name;
        EXPECT_FALSE(button.HandlerResolves()) << name;
        // A new capture for each name keeps the count at one message per press.
        engine::LogCapture capture;
        button.Press();
        // Fatal, because the next line reads the first message.
        ASSERT_EQ(capture.lines().size(), 1u) << name;
        EXPECT_NE(capture.lines()[0].find(name), std::string::npos);
    }
}

TEST_F(PointerEvents, PointerQueriesSeeTheFrameOfThePressAndWhatIsUnderThePointer) {
    Panel("Button", nullptr, {0, 0}, {200, 200});
    Post(Kind::PointerDown, ScreenAt({0, 0}));
    Frame();
    EXPECT_TRUE(events().primaryPointerDownThisFrame());
    EXPECT_TRUE(events().IsPointerOverGameObject(0));
    EXPECT_EQ(events().pressedPointers().at(0), ScreenAt({0, 0}));
    // No event is posted for this frame. The finger is still down, but the press belongs to the
    // frame before, so the flag must clear.
    Frame();
    EXPECT_FALSE(events().primaryPointerDownThisFrame());
    // A release and a new press share one frame here, and the queries must answer for the new
    // position, which is off the button.
    Post(Kind::PointerUp, ScreenAt({0, 0}));
    Post(Kind::PointerDown, ScreenAt({400, 0}));
    Frame();
    EXPECT_TRUE(events().primaryPointerDownThisFrame());
    EXPECT_FALSE(events().IsPointerOverGameObject(0));
    EXPECT_EQ(events().primaryPressPosition(), ScreenAt({400, 0}));
    // A press and release within one frame still counts where it happened.
    Post(Kind::PointerUp, ScreenAt({400, 0}));
    Post(Kind::PointerDown, ScreenAt({0, 0}));
    Post(Kind::PointerUp, ScreenAt({0, 0}));
    Frame();
    EXPECT_TRUE(events().primaryPointerDownThisFrame());
    EXPECT_TRUE(events().IsPointerOverGameObject(0));
    // The finger is up again by the end of the frame, so no pointer is held even though the press
    // is still reported.
    EXPECT_TRUE(events().pressedPointers().empty());
}

TEST_F(PointerEvents, WithTheInputSwitchOffPressesReachNothing) {
    Recorded(Panel("A", nullptr, {0, 0}, {200, 200}));
    // The switch acts on finding what is under the pointer, so the query below is empty as well as
    // the log.
    canvas->inputEnabled = false;
    Tap(ScreenAt({0, 0}));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(events().IsPointerOverGameObject(0));
}

TEST_F(PointerEvents, TwoFingersAreTrackedApart) {
    Recorded(Panel("A", nullptr, {-300, 0}, {200, 200}));
    Recorded(Panel("B", nullptr, {300, 0}, {200, 200}));
    // The last argument is the pointer's id. Finger 1 presses and releases while finger 0 is still
    // down, and each must keep its own target and get its own click.
    Post(Kind::PointerDown, ScreenAt({-300, 0}), 0);
    Post(Kind::PointerDown, ScreenAt({300, 0}), 1);
    Post(Kind::PointerUp, ScreenAt({300, 0}), 1);
    Post(Kind::PointerUp, ScreenAt({-300, 0}), 0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Enter", "A.Down", "B.Enter", "B.Down", "B.Up", "B.Click", "B.Exit",
                                             "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(PointerEvents, AnObjectDestroyedByItsOwnDownHandlerGetsNoMoreEvents) {
    engine::Image& a = Panel("A", nullptr, {0, 0}, {200, 200});
    auto& button = a.gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Post(Kind::PointerDown, ScreenAt({0, 0}));
    Frame();
    engine::Destroy(a.gameObject());
    // This frame carries out the destroy before the release is posted, so the release has no
    // object left to click. The reference to the image must not be used after it.
    Frame();
    Post(Kind::PointerUp, ScreenAt({0, 0}));
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEvents, WhatATapDestroysIsGoneFromTheLayoutDrawnAfterIt) {
    engine::Image& a = Panel("A", nullptr, {0, 0}, {200, 200});
    a.gameObject().AddComponent<engine::Button>().AddListener([&a] { engine::Destroy(a.gameObject()); });
    Tap(ScreenAt({0, 0}));
    // The renderer lays the canvas out after the frame's destroys, in the same frame.
    for (const engine::CanvasElement& e : canvas->elements())
        EXPECT_NE(e.object->name(), "A");
    // The listener holds a reference to an image that is now gone, so it must not run again. The
    // second tap has to find nothing at the same place.
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(HitName(ScreenAt({0, 0})), "");
}

}  // namespace
}  // namespace uitest
