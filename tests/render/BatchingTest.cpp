/*
 * Checks the steps that decide what is drawn together: placing pictures on an atlas page, joining
 * interface quads into commands, turning clip rectangles into pixels and grouping world items into
 * instanced draws. Each test feeds plain values in and inspects the resulting places or lists, so
 * nothing is drawn. The GpuPrimitive objects stay empty and matter only by their addresses. The
 * order of quads and items is part of the result, because commands and draws refer to runs of
 * neighbours.
 */
#include <gtest/gtest.h>

#include "engine/render/AtlasPacker.h"
#include "engine/render/MeshCache.h"
#include "engine/render/UiBatch.h"
#include "engine/render/WorldBatch.h"

namespace {

using namespace engine::render;

TEST(AtlasPacker, PlacesWithoutOverlapUntilThePageIsFull) {
    AtlasPacker packer(64, 1);
    struct Placed {
        glm::ivec2 at, size;
    };
    std::vector<Placed> placed;
    // With one pixel of padding on each side, the 62 wide one takes exactly the page's 64.
    const glm::ivec2 sizes[] = {{10, 10}, {20, 6}, {5, 30}, {62, 2}, {30, 10}, {8, 8}, {8, 8}, {40, 12}};
    for (glm::ivec2 size : sizes) {
        auto at = packer.Place(size.x, size.y);
        ASSERT_TRUE(at) << size.x << "x" << size.y;
        EXPECT_GE(at->x, 1);
        EXPECT_GE(at->y, 1);
        EXPECT_LE(at->x + size.x, 63);
        EXPECT_LE(at->y + size.y, 63);
        // Both sides bring their own padding, so two pixels stay free between them: a place at x 1
        // and 10 wide allows the next one at x 13 or later.
        for (const Placed& other : placed) {
            // With their padding, two places never touch.
            const bool apart = at->x + size.x + 1 <= other.at.x - 1 || other.at.x + other.size.x + 1 <= at->x - 1 ||
                               at->y + size.y + 1 <= other.at.y - 1 || other.at.y + other.size.y + 1 <= at->y - 1;
            EXPECT_TRUE(apart) << size.x << "x" << size.y << " overlaps";
        }
        placed.push_back({*at, size});
    }
    // 63 and two pixels of padding make 65, too much even for an empty page. A size of zero gets
    // no place either.
    EXPECT_FALSE(packer.Place(63, 63));
    EXPECT_FALSE(packer.Place(0, 4));
}

// Each place is the lowest free one, so the rows in use (what the atlas page keeps) stay few.
TEST(AtlasPacker, TakesTheLowestPlaceAndCountsTheRowsInUse) {
    AtlasPacker packer(32, 0);
    EXPECT_EQ(packer.Place(4, 16), glm::ivec2(0, 0));
    EXPECT_EQ(packer.Place(28, 4), glm::ivec2(4, 0)) << "beside the tall one, not above it";
    EXPECT_EQ(packer.Place(20, 4), glm::ivec2(4, 4));
    // The step at x 24 is 4 high and the one at x 4 is now 8. Starting at 4, a height of 12 ends
    // at 16, level with the first piece, so the rows in use do not grow.
    EXPECT_EQ(packer.Place(8, 12), glm::ivec2(24, 4)) << "on the lower of two steps";
    EXPECT_EQ(packer.usedHeight(), 16);
    // A full-width piece has to rest on the highest point, 16.
    EXPECT_EQ(packer.Place(32, 10), glm::ivec2(0, 16));
    EXPECT_EQ(packer.usedHeight(), 26);
    EXPECT_FALSE(packer.Place(32, 8)) << "six rows are left";
    // 26 and 6 fill the page's 32 rows exactly, which also shows that the refused request took no
    // space.
    EXPECT_EQ(packer.Place(32, 6), glm::ivec2(0, 26));
}

// Vertices with their default values, which count as neither grey nor holed.
std::array<UiDrawVertex, 4> AnyQuad() {
    return {};
}

TEST(UiBatch, NeighboursShareACommandUntilPageOrClipChanges) {
    struct Case {
        const char* name;
        // Page and clip of each quad in drawing order. No page means a plain quad without a
        // picture; no clip means the quad is not cut.
        std::vector<std::pair<std::optional<int>, std::optional<glm::ivec4>>> quads;
        std::vector<uint32_t> commandSizes;
    };
    const glm::ivec4 clip(0, 0, 10, 10);
    const Case cases[] = {
        {"same page", {{0, {}}, {0, {}}, {0, {}}}, {3}},
        {"plain quads join any page", {{1, {}}, {std::nullopt, {}}, {1, {}}}, {3}},
        {"a run of plain quads takes the page that follows", {{std::nullopt, {}}, {std::nullopt, {}}, {2, {}}}, {3}},
        {"page change", {{0, {}}, {1, {}}, {0, {}}}, {1, 1, 1}},
        {"clip change", {{0, {}}, {0, clip}, {0, clip}, {0, {}}}, {1, 2, 1}},
        {"plain quads keep their clip", {{0, clip}, {std::nullopt, {}}}, {1, 1}},
    };
    for (const Case& c : cases) {
        UiBatch batch;
        for (const auto& [page, scissor] : c.quads)
            batch.AddQuad(AnyQuad(), page, scissor);
        std::vector<uint32_t> sizes;
        uint32_t next = 0;
        for (const UiDrawCommand& command : batch.commands()) {
            // The commands must follow each other without gaps. In "clip change" they start at
            // quads 0, 1 and 3.
            EXPECT_EQ(command.firstQuad, next) << c.name;
            next += command.quadCount;
            sizes.push_back(command.quadCount);
        }
        EXPECT_EQ(sizes, c.commandSizes) << c.name;
    }
    UiBatch batch;
    // The command opens without a page, and the next quad's page is filled in afterwards.
    batch.AddQuad(AnyQuad(), std::nullopt, {});
    batch.AddQuad(AnyQuad(), 3, {});
    EXPECT_EQ(batch.commands().front().page, 3);
}

// A command is drawn with the grey and the hole as soon as one of its quads needs either.
TEST(UiBatch, ACommandNeedsEffectsWhenAQuadIsGreyOrCutsAHole) {
    auto grey = AnyQuad();
    for (UiDrawVertex& v : grey)
        v.gray = 1.0f;
    auto holed = AnyQuad();
    // The last component is zero, yet the quad still counts as holed because its other values are
    // set.
    for (UiDrawVertex& v : holed)
        v.hole = glm::vec4(5.0f, 5.0f, 0.0f, 0.0f);
    const struct {
        const char* name;
        std::vector<std::array<UiDrawVertex, 4>> quads;
        bool effects;
    } cases[] = {
        {"plain", {AnyQuad(), AnyQuad()}, false},
        {"a grey one last", {AnyQuad(), grey}, true},
        {"a hole first, even of radius 0", {holed, AnyQuad()}, true},
    };
    for (const auto& c : cases) {
        UiBatch batch;
        for (const auto& quad : c.quads)
            batch.AddQuad(quad, 0, {});
        // The need for effects does not split a command: it is raised for the whole run, whichever
        // quad brings it.
        ASSERT_EQ(batch.commands().size(), 1u) << c.name;
        EXPECT_EQ(batch.commands().front().effects, c.effects) << c.name;
    }
}

TEST(ScissorPixels, RoundsToWholePixelsAndNeverGoesNegative) {
    // The edges are rounded, not the size. Left 10.4 becomes 10 and right 110.6 becomes 111, so
    // the width is 101, where rounding 100.2 alone would give 100.
    EXPECT_EQ(ScissorPixels({10.4f, 20.6f, 100.2f, 50.0f}), glm::ivec4(10, 21, 101, 50));
    EXPECT_EQ(ScissorPixels({10.0f, 10.0f, -5.0f, 3.0f}), glm::ivec4(10, 10, 0, 3));
}

WorldItem Item(const GpuPrimitive* p, glm::vec3 at, bool transparent = false, bool lit = true) {
    WorldItem item;
    item.primitive = p;
    item.model = glm::mat4(1.0f);
    // The fourth column of a glm matrix holds the translation, so the tests can recognise an item
    // by its z there.
    item.model[3] = glm::vec4(at, 1.0f);
    item.transparent = transparent;
    item.lit = lit;
    return item;
}

TEST(WorldBatch, OpaqueRepeatsAreOneInstancedDrawEach) {
    GpuPrimitive car, tree;
    // The lit cars stand at z 1, 3 and 5, which the loop at the end expects in that order. The car
    // at 6 is unlit and cannot share their draw.
    const std::vector<WorldItem> items = {Item(&car, {0, 0, 1}), Item(&tree, {0, 0, 2}), Item(&car, {0, 0, 3}),
                                          Item(&tree, {0, 0, 4}), Item(&car, {0, 0, 5}),
                                          Item(&car, {0, 0, 6}, false, false)};
    const WorldDrawList list = BuildWorldDraws(items, glm::vec3(0));
    ASSERT_EQ(list.draws.size(), 3u);  // lit cars, trees, the unlit car
    EXPECT_EQ(list.draws[0].primitive, &car);
    EXPECT_EQ(list.draws[0].count, 3u);
    EXPECT_EQ(list.draws[1].primitive, &tree);
    EXPECT_EQ(list.draws[1].count, 2u);
    EXPECT_FALSE(list.draws[2].lit);
    EXPECT_EQ(list.instances.size(), items.size());
    // Each draw's instances are its own items.
    for (size_t i = 0; i < list.draws[0].count; ++i)
        EXPECT_EQ(list.instances[list.draws[0].first + i].model[3].z, 1.0f + 2.0f * static_cast<float>(i));
}

TEST(WorldBatch, TransparentItemsDrawLastFromFarToNear) {
    GpuPrimitive glass, wall;
    // Seen from the origin, the wall is farther away than any glass, yet it must come first
    // because it is opaque.
    const std::vector<WorldItem> items = {Item(&glass, {0, 0, 2}, true), Item(&wall, {0, 0, 50}),
                                          Item(&glass, {0, 0, 9}, true), Item(&glass, {0, 0, 5}, true)};
    const WorldDrawList list = BuildWorldDraws(items, glm::vec3(0));
    ASSERT_FALSE(list.draws.empty());
    EXPECT_FALSE(list.draws.front().transparent);
    std::vector<float> order;
    // The second draw's instances run to the end of the list, so this reads every transparent item
    // in drawing order.
    for (size_t i = list.draws[1].first; i < list.instances.size(); ++i)
        order.push_back(list.instances[i].model[3].z);
    EXPECT_EQ(order, (std::vector<float>{9, 5, 2}));
    // Neighbours in that order share one draw.
    EXPECT_EQ(list.draws.size(), 2u);
}

}  // namespace
