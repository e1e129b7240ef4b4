/*
 * Follows the game manager as it switches between park scenes: loading, caching and hiding them,
 * and handing camera and lights over to the park on show. Tests either use Show for a finished
 * switch, or call LoadPark and publish messages themselves and run frames until the pending scenes
 * are in. The scene count and the lists of loaded parks and cameras tell a fresh load from a
 * cached one.
 */
#include <algorithm>

#include "WorldTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/RenderSettings.h"
#include "services/MsgMgr.h"

namespace parktest {
namespace {

TEST_F(GameMgrTest, LoadsAParkSceneOnceAndShowsTheCachedOneAfterwards) {
    data().AddParkData(2);
    Park& meadow = Show(1);
    EXPECT_EQ(meadow.gameObject().name(), "Meadow_Road1");
    const size_t scenes = SceneCount();
    Park& harbour = Show(2);
    EXPECT_FALSE(meadow.gameObject().activeSelf());
    EXPECT_EQ(SceneCount(), scenes + 1);
    EXPECT_EQ(&Show(1), &meadow);
    EXPECT_EQ(SceneCount(), scenes + 1);
    EXPECT_FALSE(harbour.gameObject().activeSelf());
    EXPECT_EQ(mgr->listLoadedPark, (std::vector<Park*>{&meadow, &harbour}));
}

TEST_F(GameMgrTest, CurrentRoadLevelPicksItsScene) {
    // Set before the first Show, since the level picks which scene gets loaded.
    parkData().nRoadLvl = 2;
    EXPECT_EQ(Show(1).gameObject().name(), "Meadow_Road2");
}

TEST_F(GameMgrTest, ParkCameraAndLightsTakeOver) {
    Show(1);
    EXPECT_FALSE(Shown(mgr->mainCamera));
    EXPECT_TRUE(Shown(mgr->curParkCamera));
    EXPECT_TRUE(mgr->goLightGroup->activeSelf());
    EXPECT_FALSE(Shown(mgr->curParkLight)) << "the park's own light object is hidden";
    EXPECT_TRUE(Shown(mgr->dirLight2));
    EXPECT_FLOAT_EQ(mgr->dirLight->intensity, 1.1f);
    EXPECT_FLOAT_EQ(mgr->dirLight2->intensity, 0.4f);
    // The dot product of two unit quaternions is 1 when they are the same rotation, so the shared
    // light has taken over the direction of the park's own.
    EXPECT_NEAR(glm::dot(mgr->dirLight->transform().rotation(), mgr->curParkLight->transform().rotation()), 1.0f, 1e-5f);
    EXPECT_EQ(engine::RenderSettings::Current().ambientLight, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));

    data().AddParkData(2);
    Show(2);  // one light
    EXPECT_FALSE(Shown(mgr->dirLight2));
    EXPECT_FLOAT_EQ(mgr->dirLight->intensity, 1.2f);
    EXPECT_FALSE(Shown(mgr->listLoadedCam[0])) << "the previous park's camera is hidden";
}

TEST_F(GameMgrTest, RaisingTheRoadLevelLoadsTheNextRoadAndKeepsTheOldOne) {
    Park& road1 = Show(1);
    parkData().nRoadLvl = 2;
    // The message carries the park's id, not the new level; the level is read from the park data
    // set above.
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Road, int32_t{1});
    EXPECT_EQ(forms->OpenCount("FormGetItem"), 1u);
    // CurPark may be null while the next road loads, so the wait asks for a park that is both new
    // and present.
    ASSERT_TRUE(RunUntil([&] { return mgr->CurPark != &road1 && mgr->CurPark != nullptr; }, 2.0f));
    EXPECT_EQ(mgr->CurPark->gameObject().name(), "Meadow_Road2");
    EXPECT_FALSE(road1.gameObject().activeSelf());
    EXPECT_EQ(mgr->listLoadedPark.size(), 2u);
}

TEST_F(GameMgrTest, TheRoadLevelMessageOfAnotherParkChangesNothing) {
    Park& road1 = Show(1);
    data().AddParkData(2);
    // Park 2 has data but is not on show, so its level must not open a form or start a load.
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Road, int32_t{2});
    Frames(5);
    EXPECT_EQ(mgr->CurPark, &road1);
    EXPECT_EQ(forms->OpenCount("FormGetItem"), 0u);
    EXPECT_TRUE(mgr->PendingScenes().empty());
}

TEST_F(GameMgrTest, OnlyTheWorldAskedForLastIsShownAndAPendingSceneLoadsOnce) {
    data().AddParkData(2);
    const size_t scenes = SceneCount();
    // Three requests without a frame between them: the repeated one for park 1 joins the load
    // already pending, which leaves two scenes. Park 2 was asked for last, so it alone may end up
    // visible, whichever scene finishes first.
    mgr->LoadPark(1, GameMgr::kCurrentRoadLvl);
    mgr->LoadPark(1, GameMgr::kCurrentRoadLvl);
    mgr->LoadPark(2, GameMgr::kCurrentRoadLvl);
    EXPECT_EQ(mgr->PendingScenes().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return mgr->PendingScenes().empty(); }, 2.0f));
    Frames(2);
    EXPECT_EQ(SceneCount(), scenes + 2);
    ASSERT_NE(mgr->CurPark, nullptr);
    EXPECT_EQ(mgr->CurPark->ParkID(), 2);
    const auto shownParks = std::count_if(mgr->listLoadedPark.begin(), mgr->listLoadedPark.end(),
                                          [](const Park* p) { return p->gameObject().activeInHierarchy(); });
    EXPECT_EQ(shownParks, 1);
    const auto shownCameras = std::count_if(mgr->listLoadedCam.begin(), mgr->listLoadedCam.end(),
                                            [&](const engine::Camera* c) { return Shown(c); });
    EXPECT_EQ(shownCameras, 1);
    // Park 1 was loaded but stayed hidden, so this takes it from the cache.
    Park& meadow = Show(1);
    EXPECT_TRUE(meadow.Inited()) << "the park loaded meanwhile starts when it is first shown";
}

}  // namespace
}  // namespace parktest
