/*
 * Checks the quads that engine::Image builds when filled, sliced, tiled or drawn plainly. Each
 * test sets the type and its parameters and reads GetMesh straight away, with no frame in between,
 * so a change must show in the next call. Positions are measured from the pivot, so a 200 x 200
 * image spans -100 to 100; in upright quads corner 0 is the lower left and corner 2 the upper
 * right. Radial fills may be split into quads in various ways, so they are judged by total area
 * and centre through CoverageOf.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/SpriteAsset.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using engine::FillMethod;
using engine::ImageType;
using engine::UiQuad;

// Area and area-weighted centre of the quads in 0..1 coordinates (shoelace, per quad).
struct Coverage {
    // Signed: the winding of the corners decides the sign, so callers compare its absolute value.
    float area = 0;
    glm::vec2 centre{0};
};

// Here rect is x, y, width and height, and positions are scaled so that a full image has area 1.
// Each edge adds cross / 2 to the area and (a + b) * cross / 6 to the weighted centre. For the
// lower-left quarter, the two edges away from the origin give 0.25 each: area 0.25, weighted
// 0.0625, centre 0.25 on both axes. Overlapping quads count twice, so an overlap also shows up as
// a wrong area.
Coverage CoverageOf(const std::vector<UiQuad>& quads, const glm::vec4& rect) {
    Coverage c;
    glm::vec2 weighted(0.0f);
    for (const UiQuad& q : quads) {
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 a = (q.corners[k].position - glm::vec2(rect)) / glm::vec2(rect.z, rect.w);
            // The modulo joins the last corner back to the first, closing the outline.
            const glm::vec2 b = (q.corners[(k + 1) % 4].position - glm::vec2(rect)) / glm::vec2(rect.z, rect.w);
            const float cross = a.x * b.y - b.x * a.y;
            c.area += cross * 0.5f;
            weighted += (a + b) * cross / 6.0f;
        }
    }
    // An empty mesh has no area; the centre is then 0 instead of a division by zero. With reversed
    // winding both terms are negative and the centre still comes out right.
    c.centre = c.area != 0 ? weighted / c.area : glm::vec2(0);
    return c;
}

class ImageGeometry : public UiTest {
protected:
    // Built by a member initializer, so Panel runs after the UiTest constructor but before any
    // SetUp.
    engine::Image& image = Panel("Image", nullptr, {0, 0}, {200, 200});
    // The rectangle of the image from its pivot.
    const glm::vec4 rect{-100, -100, 200, 200};
    // 100 x 50 pixels with borders in the order left 10, bottom 5, right 20, top 15. They all
    // differ, so swapping two sides would change the expected numbers.
    std::shared_ptr<engine::SpriteAsset> sprite =
        std::make_shared<engine::SpriteAsset>("Sprite/Test", "", glm::ivec2(100, 50), glm::vec4(10, 5, 20, 15));
};

struct RadialCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 centre;  // of the filled part, in 0..1 across the rectangle
};

class RadialFill : public ImageGeometry, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFill, CoversTheAmountAndStartsWhereTheOriginSays) {
    const RadialCase& c = GetParam();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    const Coverage coverage = CoverageOf(image.GetMesh(), rect);
    // Area alone cannot tell which part is filled, and the centre alone cannot tell how much, so
    // both are checked.
    EXPECT_NEAR(std::abs(coverage.area), c.amount, 1e-4f);
    EXPECT_NEAR(coverage.centre.x, c.centre.x, 1e-3f);
    EXPECT_NEAR(coverage.centre.y, c.centre.y, 1e-3f);
    for (const UiQuad& q : image.GetMesh())
        for (const auto& v : q.corners)  // uv follows position for a whole sprite
            EXPECT_NEAR(v.uv.x, (v.position.x - rect.x) / rect.z, 1e-5f);
}

// A triangle's centre is the average of its corners. An eighth of a turn clockwise from the bottom
// covers (0.5, 0.5), (0.5, 0) and (0, 0), whose average is (1/3, 1/6).
constexpr float kThird = 1.0f / 3.0f;
// For Radial360, origins 0 to 3 start at the bottom, right, top and left. For example, origin 1
// clockwise by half sweeps from the right through the bottom to the left, filling the lower half
// with its centre at (0.5, 0.25).
INSTANTIATE_TEST_SUITE_P(
    Methods, RadialFill,
    ::testing::Values(
        // A full turn from the bottom: clockwise the first quarter is the lower-left one.
        RadialCase{FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.25f}},
        RadialCase{FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.25f}},
        RadialCase{FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.75f}},
        RadialCase{FillMethod::Radial360, 3, true, 0.25f, {0.25f, 0.75f}},
        RadialCase{FillMethod::Radial360, 0, true, 0.125f, {kThird, kThird * 0.5f}},
        RadialCase{FillMethod::Radial360, 1, true, 0.5f, {0.5f, 0.5f - 0.25f}},
        RadialCase{FillMethod::Radial360, 0, true, 1.0f, {0.5f, 0.5f}},
        // A quarter turn round the lower-left corner: clockwise it starts along the left edge.
        RadialCase{FillMethod::Radial90, 0, true, 0.5f, {kThird, 1 - kThird}},
        RadialCase{FillMethod::Radial90, 0, false, 0.5f, {1 - kThird, kThird}},
        RadialCase{FillMethod::Radial90, 2, true, 0.5f, {1 - kThird, kThird}},
        // A half turn round the bottom edge's middle: clockwise it starts on the left.
        RadialCase{FillMethod::Radial180, 0, true, 0.5f, {0.25f, 0.5f}},
        RadialCase{FillMethod::Radial180, 0, false, 0.5f, {0.75f, 0.5f}},
        RadialCase{FillMethod::Radial180, 1, true, 0.5f, {0.5f, 0.75f}}));

TEST_F(ImageGeometry, LinearFillsCutFromTheirOrigin) {
    image.SetType(ImageType::Filled);
    struct Case {
        FillMethod method;
        int origin;
        // Left, bottom, right and top of the part that remains. Origin 1 keeps the far end, so an
        // amount of 0.3 leaves 0.7 to 1.
        glm::vec4 uv;
    } cases[] = {{FillMethod::Horizontal, 0, {0, 0, 0.3f, 1}},
                 {FillMethod::Horizontal, 1, {0.7f, 0, 1, 1}},
                 {FillMethod::Vertical, 0, {0, 0, 1, 0.3f}},
                 {FillMethod::Vertical, 1, {0, 0.7f, 1, 1}}};
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(0.3f);
        const auto& mesh = image.GetMesh();
        ASSERT_EQ(mesh.size(), 1u);
        EXPECT_NEAR(mesh[0].corners[0].uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(mesh[0].corners[0].uv.y, c.uv.y, 1e-5f);
        EXPECT_NEAR(mesh[0].corners[2].uv.x, c.uv.z, 1e-5f);
        EXPECT_NEAR(mesh[0].corners[2].uv.y, c.uv.w, 1e-5f);
        // The position must be cut by the same share as the uv, or the sprite would be squeezed
        // instead of cropped: a left uv of 0.7 belongs at -100 + 200 * 0.7 = 40.
        EXPECT_NEAR(mesh[0].corners[0].position.x, rect.x + rect.z * c.uv.x, 1e-3f);
        EXPECT_NEAR(mesh[0].corners[2].position.y, rect.y + rect.w * c.uv.w, 1e-3f);
    }
}

TEST_F(ImageGeometry, FillAmountsOutsideTheRangeAreClampedAndZeroDrawsNothing) {
    image.SetType(ImageType::Filled);
    image.SetFillAmount(-1.0f);
    EXPECT_TRUE(image.GetMesh().empty());
    // NaN has to become 0 on being stored, since it would otherwise spread into every corner
    // computed from it.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(7.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_NEAR(std::abs(CoverageOf(image.GetMesh(), rect).area), 1.0f, 1e-4f);
    image.SetFillMethod(FillMethod::Horizontal);  // a bar past full stays inside its frame
    image.SetFillAmount(1.5f);
    const auto bar = image.GetMesh();
    ASSERT_EQ(bar.size(), 1u);
    for (const auto& corner : bar[0].corners) {
        EXPECT_LE(corner.position.x, rect.x + rect.z + 1e-3f);
        EXPECT_LE(corner.uv.x, 1.0f);
    }
}

TEST_F(ImageGeometry, SlicingKeepsTheBorderAtItsSizeAndStretchesTheMiddle) {
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    image.rectTransform()->sizeDelta = {300, 200};
    const auto& mesh = image.GetMesh();
    // Three columns by three rows, starting at the lower left, so index 0 is that corner and index
    // 4 the middle.
    ASSERT_EQ(mesh.size(), 9u);
    // Lower-left corner: 10 x 5 units, the sprite's first 10 x 5 pixels.
    EXPECT_EQ(mesh[0].corners[0].position, glm::vec2(-150, -100));
    EXPECT_EQ(mesh[0].corners[2].position, glm::vec2(-140, -95));
    EXPECT_NEAR(mesh[0].corners[2].uv.x, 0.1f, 1e-6f);
    EXPECT_NEAR(mesh[0].corners[2].uv.y, 0.1f, 1e-6f);
    // Middle: everything between the borders, the sprite's middle.
    EXPECT_EQ(mesh[4].corners[0].position, glm::vec2(-140, -95));
    // The right border takes 20 from 150 and the top border 15 from 100. In the sprite, that is
    // (100 - 20) / 100 = 0.8 and (50 - 15) / 50 = 0.7.
    EXPECT_EQ(mesh[4].corners[2].position, glm::vec2(130, 85));
    EXPECT_NEAR(mesh[4].corners[2].uv.x, 0.8f, 1e-6f);
    EXPECT_NEAR(mesh[4].corners[2].uv.y, 0.7f, 1e-6f);
    image.SetFillCenter(false);
    EXPECT_EQ(image.GetMesh().size(), 8u);
}

TEST_F(ImageGeometry, SlicingARectangleSmallerThanItsBordersShrinksThemInProportion) {
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    image.rectTransform()->sizeDelta = {15, 200};  // left 10 + right 20 do not fit in 15
    // A set folds the rows together, leaving one entry per distinct column. Both borders are
    // scaled by 15 / 30, and the resulting halves are exact in a float, so plain equality works.
    std::set<std::pair<float, float>> columns;  // start and width
    for (const UiQuad& q : image.GetMesh())
        columns.emplace(q.corners[0].position.x, q.corners[2].position.x - q.corners[0].position.x);
    // The left border shrinks to 5, the right one to 10, and no middle column is left.
    EXPECT_EQ(columns, (std::set<std::pair<float, float>>{{-7.5f, 5.0f}, {-2.5f, 10.0f}}));
}

TEST_F(ImageGeometry, TilingRepeatsTheSpriteAndCutsTheLastTiles) {
    image.SetSprite(std::make_shared<engine::SpriteAsset>("Sprite/Tile", "", glm::ivec2(40, 40), glm::vec4(0)));
    image.SetType(ImageType::Tiled);
    image.rectTransform()->sizeDelta = {100, 60};
    const auto& mesh = image.GetMesh();
    ASSERT_EQ(mesh.size(), 6u);  // 3 columns (40, 40, 20) by 2 rows (40, 20)
    const UiQuad& last = mesh.back();
    EXPECT_EQ(last.corners[2].position, glm::vec2(50, 30));
    // The last tile is 20 of 40 units wide and high, so it shows half the sprite each way rather
    // than a shrunken whole.
    EXPECT_NEAR(last.corners[2].uv.x, 0.5f, 1e-6f);
    EXPECT_NEAR(last.corners[2].uv.y, 0.5f, 1e-6f);
    EXPECT_EQ(last.sprite, image.spriteAsset());
}

TEST_F(ImageGeometry, ATinyTileCannotFloodTheMesh) {
    image.SetSprite(std::make_shared<engine::SpriteAsset>("Sprite/Dot", "", glm::ivec2(1, 1), glm::vec4(0)));
    image.SetType(ImageType::Tiled);
    image.rectTransform()->sizeDelta = {1000, 1000};
    // One quad per pixel-sized tile would mean a million. The area check below stops the limit
    // from being met by leaving part of the rectangle bare.
    EXPECT_LE(image.GetMesh().size(), 4096u + 200u);
    EXPECT_NEAR(std::abs(CoverageOf(image.GetMesh(), {-500, -500, 1000, 1000}).area), 1.0f, 1e-3f);
}

TEST_F(ImageGeometry, NativeSizeAndPreservedAspectFollowTheSprite) {
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    const auto& mesh = image.GetMesh();
    // The 100 x 50 sprite fits the 200 x 200 square at twice its size, giving 200 x 100 centred on
    // the pivot. SetNativeSize then makes the rectangle one unit per pixel.
    EXPECT_EQ(mesh[0].corners[0].position, glm::vec2(-100, -50));
    EXPECT_EQ(mesh[0].corners[2].position, glm::vec2(100, 50));
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform()->size(), glm::vec2(100, 50));
}

TEST_F(ImageGeometry, ThePlainColourAndTheMeshFollowColourAndSizeChanges) {
    // Colour is a plain field and the size belongs to another object, so no setter of the image
    // announces either change; GetMesh must still reflect both.
    image.color = {1, 0, 0, 0.5f};
    EXPECT_EQ(image.GetMesh()[0].corners[1].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(image.GetMesh()[0].texture, engine::UiTextureKind::None);
    image.rectTransform()->sizeDelta = {50, 50};
    EXPECT_EQ(image.GetMesh()[0].corners[2].position, glm::vec2(25, 25));
}

}  // namespace
}  // namespace uitest
