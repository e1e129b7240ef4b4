#include <gtest/gtest.h>

#include "GameRun.h"
#include "OffscreenWindow.h"
#include "engine/platform/PortraitFrame.h"
#include "ui/FormMgr.h"

namespace {

struct FrameCase {
    glm::ivec2 surface;
    glm::ivec4 frame;
};

TEST(PortraitFrame, WideSurfacesKeepACentredNineBySixteenFrame) {
    const FrameCase cases[] = {
        {{540, 960}, {0, 0, 540, 960}},     // portrait: all frame
        {{540, 1200}, {0, 0, 540, 1200}},   // taller than 9:16: all frame
        {{800, 600}, {231, 0, 338, 600}},   // landscape: pillarbox
        {{1280, 720}, {437, 0, 405, 720}},  //
        {{541, 960}, {0, 0, 540, 960}},     // a pixel too wide
        {{0, 0}, {0, 0, 1, 1}},             // a minimised window
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(engine::PortraitFrame(c.surface), c.frame) << c.surface.x << "x" << c.surface.y;
}

// A player with a wide window opens the station screen with a tap and closes it with another.
TEST(PortraitFrame, StationScreenOpensAndClosesByTapsAt800x600) {
    if (!rendertest::OffscreenPlatform())
        GTEST_SKIP();
    rendertest::GameRun run;
    run.windowSize = {800, 600};
    run.save = "park1-grown";
    run.frames = 600;
    run.extraArguments = {"--script", (testsupport::SourceDir() / "tests" / "fixtures" / "render" / "scripts" /
                                       "open-close-station-800x600.json")
                                          .string()};
    bool openedBetweenTheTaps = false, openAtTheEnd = true;
    run.beforeDraw = [&](engine::Engine&, uint64_t frame) {
        if (frame == 520)  // 8.7 s: after the first tap, before the second
            openedBetweenTheTaps = FormMgr::Ins().IsFormActive("FormStation");
        if (frame == 590)
            openAtTheEnd = FormMgr::Ins().IsFormActive("FormStation");
    };
    ASSERT_EQ(run.Run(), 0) << run.failure;
    EXPECT_TRUE(openedBetweenTheTaps);
    EXPECT_FALSE(openAtTheEnd);
    // The picture is the whole window, the sides beside the frame in the pillarbox colour.
    ASSERT_EQ(run.lastFrame.width, 800);
    const uint8_t* side = run.lastFrame.at(10, 300);
    EXPECT_EQ(side[0], static_cast<uint8_t>(std::lround(engine::kPillarboxColor.r * 255.0f)));
}

}  // namespace
