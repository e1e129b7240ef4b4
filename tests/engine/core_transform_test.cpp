/*
 * Tests how objects place themselves in a hierarchy: world and local transforms, rotation helpers,
 * anchored rectangles, sibling order and lookup by path. The hierarchy tests build a small tree
 * through GameObject::Create, change it, and compare what it then reports with values worked out
 * by hand. The rotation tests settle conventions the others rely on: forward is +z, and a 90
 * degree turn about y takes it to +x.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "core_probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace enginetest {
namespace {

using engine::GameObject;

// Compares each component within 1e-4. A failure is reported at this line rather than the
// caller's, so the label is what tells the cases apart.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

class Transforms : public ::testing::Test {
protected:
    engine::Engine engine{TestConfig()};
};

TEST_F(Transforms, WorldPositionGoesThroughTheParents) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(engine::EulerDegrees({0, 90, 0}));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("Child", &parent);
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), turns to (2,0,0) and
    // moves to (12,0,0).
    ExpectNear(child.transform().position(), {12, 0, 0}, "position");
    ExpectNear(child.transform().forward(), {1, 0, 0}, "forward");
    ExpectNear(child.transform().lossyScale(), {2, 2, 2}, "scale");

    child.transform().SetPosition({10, 4, 0});
    // The same steps backwards: (10,4,0) - (10,0,0) = (0,4,0), which the turn about y leaves
    // alone, and halving gives (0,2,0).
    ExpectNear(child.transform().localPosition(), {0, 2, 0}, "local from world");
    ExpectNear(child.transform().InverseTransformPoint({10, 4, 0}), {0, 0, 0}, "inverse");
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlaceOnlyWhenAsked) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({5, 0, 0});
    GameObject& a = GameObject::Create("A");
    a.transform().SetLocalPosition({1, 1, 1});
    a.SetParent(&parent, true);
    ExpectNear(a.transform().position(), {1, 1, 1}, "stays");
    ExpectNear(a.transform().localPosition(), {-4, 1, 1}, "local");
    GameObject& b = GameObject::Create("B");
    b.transform().SetLocalPosition({1, 1, 1});
    // Without the flag the local position is kept, so x becomes 5 + 1 = 6.
    b.SetParent(&parent);
    ExpectNear(b.transform().position(), {6, 1, 1}, "moves with the parent");
}

// World values are kept between queries: every way a parent chain can change must show at once in
// the grandchild's position, rotation and inverse, after they were read (and so kept) before.
TEST_F(Transforms, KeptWorldValuesFollowEveryChangeAbove) {
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle", &root);
    GameObject& leaf = GameObject::Create("Leaf", &middle);
    GameObject& other = GameObject::Create("Other");
    other.transform().SetLocalPosition({0, 100, 0});
    leaf.transform().SetLocalPosition({0, 0, 1});
    struct Case {
        const char* change;
        std::function<void()> apply;
        glm::vec3 position;
        glm::vec3 forward;
    };
    // Each case starts from the state the earlier ones left, so their order matters. The root's
    // move gives (10,0,0) + (0,0,1); the middle's turn swings the leaf to x = 11; scaling the root
    // doubles that offset, so x = 12. SetParent without the flag keeps the middle's local values,
    // so under the other object the leaf is at (0,100,1).
    const std::vector<Case> cases = {
        {"root moves",
         [&] {
             root.transform().SetLocalPosition({10, 0, 0});
         },
         {10, 0, 1},
         {0, 0, 1}},
        {"middle turns",
         [&] {
             middle.transform().SetLocalEulerAngles({0, 90, 0});
         },
         {11, 0, 0},
         {1, 0, 0}},
        {"root scales",
         [&] {
             root.transform().SetLocalScale({2, 2, 2});
         },
         {12, 0, 0},
         {1, 0, 0}},
        {"world rotation set",
         [&] { middle.transform().SetRotation(glm::quat(1, 0, 0, 0)); },
         {10, 0, 2},
         {0, 0, 1}},
        {"middle moves under another", [&] { middle.SetParent(&other); }, {0, 100, 1}, {0, 0, 1}},
        {"middle moves to the root", [&] { middle.SetParent(nullptr); }, {0, 0, 1}, {0, 0, 1}},
        {"leaf moves itself",
         [&] {
             leaf.transform().SetPosition({3, 4, 5});
         },
         {3, 4, 5},
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        (void)leaf.transform().position();  // kept from here on
        (void)leaf.transform().worldToLocalMatrix();
        c.apply();
        ExpectNear(leaf.transform().position(), c.position, c.change);
        ExpectNear(leaf.transform().forward(), c.forward, c.change);
        // The leaf's own position must map to zero, which fails if the inverse is still the one
        // read before the change.
        ExpectNear(leaf.transform().InverseTransformPoint(c.position), {0, 0, 0}, c.change);
    }
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenY) {
    const glm::quat q = engine::EulerDegrees({90, 90, 0});
    // x turns forward down to -y... then y turns that round: forward (0,0,1) -> x 90 -> (0,-1,0) -> y 90 ->
    // (0,-1,0)
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0}, "forward");
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 0, -1}, "right");
    // Different angle triples can describe one rotation, so the round trip is judged by a turned
    // vector and not by the angles.
    for (const glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(300, 45, 15)}) {
        const glm::vec3 back = engine::ToEulerDegrees(engine::EulerDegrees(angles));
        ExpectNear(engine::EulerDegrees(back) * glm::vec3(0.3f, 0.5f, 0.8f),
                   engine::EulerDegrees(angles) * glm::vec3(0.3f, 0.5f, 0.8f), "round trip");
    }
    ExpectNear(engine::ToEulerDegrees(engine::EulerDegrees({10, 20, 30})), {10, 20, 30}, "angles");
}

TEST_F(Transforms, LookRotationPointsForwardAlongTheDirection) {
    struct Case {
        glm::vec3 direction;
    };
    // Includes directions straight up and down, parallel to the usual up axis, where a cross
    // product with it is zero. Lengths other than one are allowed too.
    for (const glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(1, 2, 3), glm::vec3(0, 1, 0),
                              glm::vec3(0, -5, 0)}) {
        const glm::quat q = engine::LookRotation(d);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(d), "forward");
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    const glm::quat level = engine::LookRotation({1, 0, 0});
    ExpectNear(level * glm::vec3(0, 1, 0), {0, 1, 0}, "up stays up");
    // A zero direction can't be normalised, so the result is the identity, written w first in
    // glm::quat.
    const glm::quat none = engine::LookRotation({0, 0, 0});
    EXPECT_EQ(none, glm::quat(1, 0, 0, 0));
}

TEST_F(Transforms, NlerpTakesTheShortWayAndClamps) {
    const glm::quat a = engine::EulerDegrees({0, 0, 0});
    const glm::quat b = engine::EulerDegrees({0, 90, 0});
    ExpectNear(engine::Nlerp(a, b, 0.5f) * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)), "half");
    // -b is the same rotation as b with the opposite sign. Blending without flipping it would take
    // the long way round.
    ExpectNear(engine::Nlerp(a, -b, 0.5f) * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)),
               "short way");
    ExpectNear(engine::Nlerp(a, b, 7.0f) * glm::vec3(0, 0, 1), {1, 0, 0}, "clamped");
}

TEST_F(Transforms, RectPositionComesFromAnchorsPivotAndParentSize) {
    GameObject& canvas = GameObject::Create("Canvas", nullptr, true);
    auto& canvasRect = *canvas.rectTransform();
    canvasRect.sizeDelta = {1080, 1920};
    GameObject& button = GameObject::Create("Button", &canvas, true);
    auto& rect = *button.rectTransform();
    rect.anchorMin = rect.anchorMax = {1, 0};  // lower-right corner
    rect.anchoredPosition = {-120, 200};
    rect.sizeDelta = {180, 180};
    // From the canvas centre the corner is (540, -960), and anchoredPosition is added to it,
    // giving (420, -760).
    ExpectNear(rect.localPosition(), {540 - 120, -960 + 200, 0}, "local position");
    // The rectangle is its lower-left corner plus its size, so half of 180 comes off each
    // coordinate: (330, -850).
    EXPECT_EQ(rect.RectInParent({1080, 1920}, {0.5f, 0.5f}),
              glm::vec4(540 - 120 - 90, -960 + 200 - 90, 180, 180));

    GameObject& stretched = GameObject::Create("Bar", &canvas, true);
    auto& bar = *stretched.rectTransform();
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {-40, 100};
    // Anchors 0 to 1 span the full 1080, and sizeDelta adds -40 to give 1040. Vertically the
    // anchors meet, so the height is 100.
    EXPECT_EQ(bar.size(), glm::vec2(1040, 100));
    ExpectNear(bar.localPosition(), {0, 960, 0}, "top edge");

    rect.SetLocalPosition({0, 0, 5});
    // The anchored position is worked back from the local one: (0, 0) - (540, -960). Depth is kept
    // apart, as anchors only cover x and y.
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(-540, 960));
    EXPECT_FLOAT_EQ(rect.localPosition().z, 5.0f);
    rect.SetSize({300, 50});
    EXPECT_EQ(rect.size(), glm::vec2(300, 50));
}

TEST_F(Transforms, SiblingOrderMoves) {
    GameObject& parent = GameObject::Create("P");
    GameObject& a = GameObject::Create("A", &parent);
    GameObject& b = GameObject::Create("B", &parent);
    GameObject& c = GameObject::Create("C", &parent);
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(parent.GetChild(2), &a);
    EXPECT_EQ(a.siblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(parent.GetChild(3), nullptr);
    EXPECT_EQ(parent.Find("B"), &b);
    EXPECT_EQ(b.path(), "P/B");
}

TEST_F(Transforms, APathReachesChildrenWhoseNamesHoldASlash) {
    GameObject& root = GameObject::Create("UIRoot");
    GameObject& form = GameObject::Create("Form/FormMain", &root);  // a form instance's name
    GameObject& button = GameObject::Create("BtnGarage", &form);
    GameObject& plain = GameObject::Create("Form", &root);
    // The same path can also be read as Form, then its child FormMain, which sets up the
    // ambiguity.
    GameObject::Create("FormMain", &plain);
    EXPECT_EQ(root.Find("Form/FormMain/BtnGarage"), &button);
    EXPECT_EQ(root.Find("Form/FormMain"), &form) << "the longer name wins";
    EXPECT_EQ(root.Find("Form"), &plain);
    EXPECT_EQ(root.Find("/Form/FormMain/BtnGarage"), &button);
    // A child's name must match up to a slash or the end of the path; sharing a prefix is not
    // enough.
    EXPECT_EQ(root.Find("Form/FormMainX"), nullptr);
    EXPECT_EQ(root.Find("Form/FormMain/Nope"), nullptr);
    EXPECT_EQ(button.path(), "UIRoot/Form/FormMain/BtnGarage");
}

TEST_F(Transforms, AnObjectCannotBecomeItsOwnDescendant) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent);
    // This would close a loop in the tree, so the call changes nothing and both parents stay as
    // they were.
    parent.SetParent(&child);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(parent.parent(), nullptr);
}

}  // namespace
}  // namespace enginetest
