/*
 * Checks which interface object a screen point hits, and the coordinate conversions behind it.
 * Tests place panels by canvas units from the centre, turn a canvas point into a screen point with
 * ScreenAt, and compare the name of the topmost hit, which is empty when nothing is hit. The rules
 * covered are sibling and canvas order, transforms, masks and the switches that take an object out
 * of the search. The parameterized part repeats one hit test on several screen shapes.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMask.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class Raycast : public UiTest {};

TEST_F(Raycast, TheLastSiblingIsOnTopAndMovingASiblingChangesTheHit) {
    Panel("Back", nullptr, {0, 0}, {400, 400});
    engine::Image& front = Panel("Front", nullptr, {100, 0}, {400, 400});
    // Back spans -200 to 200 and Front -100 to 300, so 150 lies in both and -150 in Back alone.
    EXPECT_EQ(HitName(ScreenAt({150, 0})), "Front");
    EXPECT_EQ(HitName(ScreenAt({-150, 0})), "Back");
    front.gameObject().SetAsFirstSibling();
    // The point 50 is still inside both panels, so a change of name can come only from the new
    // order.
    EXPECT_EQ(HitName(ScreenAt({50, 0})), "Back");
}

TEST_F(Raycast, ChildrenAreAboveTheirParentAndFoundThroughTransformedParents) {
    engine::Image& parent = Panel("Parent", nullptr, {0, 0}, {400, 400});
    Panel("Child", &parent.gameObject(), {0, 0}, {100, 100});
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_EQ(HitName(ScreenAt({90, 0})), "Child");  // 45 units into the child, doubled
    EXPECT_EQ(HitName(ScreenAt({110, 0})), "Parent");
    // The parent's half width is 200, doubled to 400, so 410 is just outside.
    EXPECT_EQ(HitName(ScreenAt({410, 0})), "");
}

TEST_F(Raycast, SkipsWhatIsInactiveDisabledOrNotATarget) {
    Panel("Bottom", nullptr, {0, 0}, {400, 400});
    engine::Image& top = Panel("Top", nullptr, {0, 0}, {400, 400});
    engine::GameObject& holder = Rect("Holder", nullptr, {0, 0}, {400, 400});
    engine::Image& nested = Panel("Nested", &holder, {0, 0}, {400, 400});
    const glm::vec2 at = ScreenAt({0, 0});
    // Holder draws nothing and is not hit itself. It matters only as the parent whose active state
    // covers Nested.
    EXPECT_EQ(HitName(at), "Nested");

    holder.SetActive(false);
    EXPECT_EQ(HitName(at), "Top");
    // Holder is switched on again first, so the next check depends on Nested's own enabled flag
    // alone.
    holder.SetActive(true);
    nested.SetEnabled(false);
    EXPECT_EQ(HitName(at), "Top");
    top.raycastTarget = false;
    EXPECT_EQ(HitName(at), "Bottom");
}

TEST_F(Raycast, MasksClipTheirChildrenButNotThemselves) {
    engine::Image& viewport = Panel("Viewport", nullptr, {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<engine::RectMask>();
    engine::GameObject& inner = Rect("Inner", &viewport.gameObject(), {0, 0}, {150, 150});
    inner.AddComponent<engine::RectMask>();
    Panel("Content", &inner, {0, 0}, {1000, 1000});

    EXPECT_EQ(HitName(ScreenAt({50, 50})), "Content");
    // Content reaches 500 units out but is cut at 75 by the inner mask, so 90 falls through to
    // Viewport, whose half width is 100.
    EXPECT_EQ(HitName(ScreenAt({90, 0})), "Viewport");  // outside the inner mask, inside the outer
    EXPECT_EQ(HitName(ScreenAt({300, 0})), "");
    const auto clip = viewport.gameObject().GetChild(0)->GetChild(0)->GetComponent<engine::Image>()->clipRect();
    ASSERT_TRUE(clip.has_value());
    // The rectangle is x, y, width, height. The inner mask lies wholly inside the outer one, so
    // their intersection is the inner square of 150.
    EXPECT_NEAR(clip->z, 150.0f, 1e-3f);
    EXPECT_NEAR(clip->x, 540.0f - 75.0f, 1e-3f);  // canvas units from the canvas's lower-left
}

TEST_F(Raycast, TheInputSwitchTurnsTheWholeCanvasOff) {
    Panel("Panel", nullptr, {0, 0}, {400, 400});
    canvas->inputEnabled = false;
    EXPECT_EQ(HitName(ScreenAt({0, 0})), "");
    canvas->inputEnabled = true;
    EXPECT_EQ(HitName(ScreenAt({0, 0})), "Panel");
}

TEST_F(Raycast, AHigherSortingOrderCanvasIsOnTop) {
    Panel("Low", nullptr, {0, 0}, {400, 400});
    engine::GameObject& overlayRoot = engine::GameObject::Create("Overlay", nullptr, true);
    overlayRoot.AddComponent<engine::Canvas>().sortingOrder = 5;
    Panel("High", &overlayRoot, {0, 0}, {100, 100});
    canvas->sortingOrder = 1;
    EXPECT_EQ(HitName(ScreenAt({0, 0})), "High");
    // High spans only 50 units to either side. A canvas on top that has nothing at the point lets
    // the one below be hit.
    EXPECT_EQ(HitName(ScreenAt({150, 0})), "Low");
}

// A button anchored to the lower-right corner keeps its place in canvas units on every screen; the
// canvas scales by the width of its 1080x1920 reference, or by the height when it matches that.
struct ScreenCase {
    glm::ivec2 screen;
    float scale;
    // 0 scales by width and 1 by height.
    float match = 0.0f;
};

class RaycastOnScreens : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RaycastOnScreens, ScaleTheReferenceAndHitTheSameButton) {
    SetScreen(GetParam().screen);
    canvas->matchWidthOrHeight = GetParam().match;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), GetParam().scale);
    engine::Image& corner = Panel("Corner", nullptr, {-120, 200}, {180, 180});
    // Both anchors on one point keep the size fixed and make the position count from the
    // lower-right corner, so (-120, 200) is 120 units left of it and 200 up.
    corner.rectTransform()->anchorMin = corner.rectTransform()->anchorMax = glm::vec2(1, 0);
    const float s = GetParam().scale;
    const float right = static_cast<float>(GetParam().screen.x);
    const glm::vec2 centre(right - 120 * s, 200 * s);
    EXPECT_EQ(HitName(centre), "Corner");
    // The half size is 90 units, so 89 is just inside and 91 just outside at any scale. At scale
    // 0.5 on a 540-pixel-wide screen the centre is at (480, 100).
    EXPECT_EQ(HitName(centre + glm::vec2(89 * s, 89 * s)), "Corner");
    EXPECT_EQ(HitName(centre + glm::vec2(91 * s, 0)), "");
    const glm::vec4 r = engine::Canvas::ScreenRect(*corner.rectTransform());
    EXPECT_NEAR(r.z, 180 * s, 1e-2f);
    // The left edge is 120 + 90 = 210 units from the right side of the screen.
    EXPECT_NEAR(r.x, right - 210 * s, 1e-2f);
}

// The last four cases differ from the reference shape, so the match setting decides: for 1080 x
// 1080 the width gives 1080 / 1080 = 1 and the height 1080 / 1920 = 0.5625.
INSTANTIATE_TEST_SUITE_P(Screens, RaycastOnScreens,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.0f}, ScreenCase{{540, 960}, 0.5f},
                                           ScreenCase{{2160, 3840}, 2.0f},
                                           ScreenCase{{1080, 1080}, 1.0f, 0.0f},
                                           ScreenCase{{1080, 1080}, 0.5625f, 1.0f},
                                           ScreenCase{{540, 1920}, 0.5f, 0.0f},
                                           ScreenCase{{540, 1920}, 1.0f, 1.0f}));

TEST_F(Raycast, ConversionsBetweenScreenViewportAndCanvasRoundTrip) {
    SetScreen({540, 960});
    EXPECT_EQ(canvas->canvasSize(), glm::vec2(1080, 1920));
    EXPECT_EQ(canvas->ScreenToViewportPoint({270, 960}), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(canvas->ViewportToScreenPoint({0.5f, 1.0f}), glm::vec2(270, 960));
    EXPECT_EQ(canvas->ScreenToCanvasPoint({270, 480}), glm::vec2(540, 960));
    EXPECT_EQ(canvas->CanvasToScreenPoint({540, 960}), glm::vec2(270, 480));
    engine::GameObject& box = Rect("Box", nullptr, {100, 0}, {50, 50});
    canvas->UpdateLayout();
    // The box's centre is at pixel 270 + 100 * 0.5 = 320. The point at 330 is 10 pixels further
    // right, which is 20 canvas units.
    EXPECT_NEAR(engine::Canvas::ScreenPointToLocalPointInRectangle(*box.rectTransform(), {270 + 60, 480}).x, 20.0f, 1e-3f);
}

}  // namespace
}  // namespace uitest
