/*
 * Drives the garage through the game manager and checks what a player would see: which cars stand
 * on which spots, what the labels say, how a helicopter delivery runs and which camera and light
 * are active. Each test prepares the player's data, enters the garage and then steps simulated
 * time. The helpers turn the scene tree into plain lists and counts, so a car that is lost,
 * doubled or left hanging shows up as a wrong value. Spot indices start at 0 and model ids at 1,
 * so model 3 belongs on spot 2.
 */
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/core/Log.h"
#include "engine/world/RenderSettings.h"
#include "engine/world/TextMesh.h"
#include "park/Car.h"
#include "park/Garage.h"
#include "park/IdleInfo.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"

namespace parktest {
namespace {

// The garage of tests/fixtures/park: six spots, two rows of three, for the first six models of the
// shipped car table; ambient #808080 at intensity 1.
class GarageTest : public GameMgrTest {
protected:
    // Comes after Own() in the tests that use both, so the first layout already finds those cars
    // in the data. The returned garage is the manager's own object, not a copy.
    Garage& Enter() {
        mgr->LoadGarage();
        EXPECT_NE(mgr->garage, nullptr);
        Frames(1);  // its first frame collects the spots
        return *mgr->garage;
    }
    // Adds to what the player data already holds. Model 1 is owned without being named here, which
    // is why Car_Runabout appears in every expected list.
    void Own(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids)
            data().AddCarData(id);
    }
    // The shown cars under the car root: name and the spot they stand on.
    std::vector<std::pair<std::string, int>> ParkedCars(const Garage& garage) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& child : garage.transCarRoot->children()) {
            // Children that are switched off or destroyed can still be listed under the root, so
            // they are passed over and not counted as parked.
            if (!child->activeSelf() || child->destroyed())
                continue;
            // Stays -1 when the car is not within 1e-4 of a spot, so a misplaced car fails the
            // comparison instead of vanishing from the list.
            int spot = -1;
            for (size_t k = 0; k < garage.listPt_Idle.size(); ++k)
                if (glm::distance(child->transform().position(), garage.listPt_Idle[k].pos) < 1e-4f)
                    spot = static_cast<int>(k);
            out.emplace_back(child->name(), spot);
        }
        return out;
    }
    std::vector<bool> LabelsShown(const Garage& garage) {
        std::vector<bool> out;
        for (const IdleInfo* info : garage.listIdleInfo)
            out.push_back(info->gameObject().activeSelf());
        return out;
    }
    // Whatever the garage holds besides its authored objects: cars hanging or dropped.
    size_t LooseCars(const Garage& garage) {
        // A car in delivery is either a direct child of the garage, recognised by its Car
        // component, or a child of the copter's car root. Once it has landed it is under
        // transCarRoot and no longer counts here.
        size_t loose = 0;
        for (const auto& child : garage.gameObject().children())
            if (child->activeSelf() && child->GetComponent<Car>() != nullptr)
                ++loose;
        for (const auto& child : garage.transCopterCarRoot->children())
            if (child->activeSelf())
                ++loose;
        return loose;
    }
};

using Parked = std::vector<std::pair<std::string, int>>;

// Models 3 and 4 go to spots 2 and 3. Model 7 would need index 6 while the last spot is 5, so it
// yields neither a car nor a label.
TEST_F(GarageTest, EachOwnedModelStandsOnItsOwnSpotAndTheOtherLabelsHide) {
    Own({3, 4, 7});  // car 7 is the seventh model: past the last spot
    Garage& garage = Enter();
    ASSERT_EQ(garage.listPt_Idle.size(), 6u);
    EXPECT_EQ(ParkedCars(garage), (Parked{{"Car_Runabout", 0}, {"Car_Pickup", 2}, {"Car_Minivan", 3}}));
    EXPECT_EQ(LabelsShown(garage), (std::vector<bool>{true, false, true, true, false, false}));
    EXPECT_EQ(garage.transCarRoot->children().front()->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(GarageTest, LabelsShowTheLevelAndTheRate) {
    Own({3});
    // Six level-ups from level 1 give level 7. Model 1 is left alone and must still read level 1.
    for (int i = 0; i < 6; ++i)
        data().DoCarLvlup(3);
    Garage& garage = Enter();
    EXPECT_EQ(garage.listIdleInfo[2]->txtLvl->text, "Lv 7");
    // The expected text comes from the same formatter and data call, so this checks that the label
    // shows the right model's rate, not how a percentage is written.
    EXPECT_EQ(garage.listIdleInfo[2]->txtRate->text,
              ToolsMgr::GetPercentStrFromFloat(data().GetCarGoldRate(3)));
    EXPECT_EQ(garage.listIdleInfo[0]->txtLvl->text, "Lv 1");
}

// Entering and three refreshes make four layouts of three cars. Without recycling, up to twelve
// cars could pile up under the root.
TEST_F(GarageTest, RefreshesRecycleEveryCarFirstSoNoneIsLeftOver) {
    Own({3, 4});
    Garage& garage = Enter();
    for (int i = 0; i < 3; ++i)
        MsgMgr::Ins().Publish(GameMsg::Update_Garage);
    EXPECT_EQ(ParkedCars(garage), (Parked{{"Car_Runabout", 0}, {"Car_Pickup", 2}, {"Car_Minivan", 3}}));
    // Its cars belong to no park, and frames pass over them.
    Frames(30);
    for (const auto& child : garage.transCarRoot->children()) {
        if (const Car* car = child->GetComponent<Car>()) {
            EXPECT_EQ(car->park, nullptr);
        }
    }
    EXPECT_EQ(ParkedCars(garage).size(), 3u);
}

// The steps add up to 2.3, 2.7, 4.3 and 4.6 seconds. The car must therefore land between 2.3 and
// 2.7, and the whole flight must end between 4.3 and 4.6.
TEST_F(GarageTest, TheHelicopterDeliversTheCarWhileTheButtonsWait) {
    Garage& garage = Enter();
    data().GetCar(2);
    // The braces fix the payload type as int32_t, the type the message is published with.
    MsgMgr::Ins().Publish(GameMsg::Garage_ShowUnlockCarAnim, int32_t{2});
    EXPECT_TRUE(garage.IsPlayingAnim());
    EXPECT_EQ(garage.transCopterCarRoot->children().size(), 1u) << "the car hangs under it";
    Seconds(2.3f);  // dropping
    EXPECT_TRUE(garage.IsPlayingAnim());
    EXPECT_EQ(LooseCars(garage), 1u);
    Seconds(0.4f);  // landed: the garage shows it on its spot
    EXPECT_EQ(ParkedCars(garage), (Parked{{"Car_Runabout", 0}, {"Car_Hatchback", 1}}));
    Seconds(1.6f);  // 4.3 s in: still flying out
    EXPECT_TRUE(garage.IsPlayingAnim());
    Seconds(0.3f);
    EXPECT_FALSE(garage.IsPlayingAnim());
    EXPECT_EQ(LooseCars(garage), 0u);
}

// The second delivery starts one second in, while the first car still hangs. The first must be
// settled on its spot at once instead of being dropped from view.
TEST_F(GarageTest, ASecondDeliveryEndsTheFirstWithoutLeavingACarHanging) {
    Garage& garage = Enter();
    data().GetCar(2);
    garage.PlayCopterAnim(2);
    Seconds(1.0f);
    data().GetCar(3);
    garage.PlayCopterAnim(3);
    EXPECT_TRUE(garage.IsPlayingAnim());
    // Model 3 is already owned here but is not listed, because its car is still in the air.
    EXPECT_EQ(ParkedCars(garage), (Parked{{"Car_Runabout", 0}, {"Car_Hatchback", 1}}));
    EXPECT_EQ(LooseCars(garage), 1u) << "only the second car hangs";
    // Counted from the second call, this is the full length of one flight.
    Seconds(4.6f);
    EXPECT_FALSE(garage.IsPlayingAnim());
    EXPECT_EQ(LooseCars(garage), 0u);
    EXPECT_EQ(ParkedCars(garage), (Parked{{"Car_Runabout", 0}, {"Car_Hatchback", 1}, {"Car_Pickup", 2}}));
}

TEST_F(GarageTest, ACarWithoutASpotIsNotFlownInAndSaysSoOnce) {
    Garage& garage = Enter();
    // Model 999 has no row at all, while model 7 has one but would need spot index 6. A fresh log
    // capture for each id keeps the two counts apart.
    for (int32_t id : {999, 7}) {  // not in the table; past the last spot
        engine::LogCapture log;
        garage.PlayCopterAnim(id);
        EXPECT_FALSE(garage.IsPlayingAnim()) << id;
        EXPECT_EQ(LooseCars(garage), 0u);
        EXPECT_EQ(log.lines().size(), 1u) << id;
    }
}

TEST_F(GarageTest, TheGarageTakesTheMainCameraAndItsOwnLightAndGivesThemBack) {
    Park& park = Show(1);
    Garage& garage = Enter();
    EXPECT_FALSE(park.gameObject().activeSelf());
    EXPECT_TRUE(garage.gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(mgr->mainCamera));
    EXPECT_FALSE(Shown(mgr->curParkCamera)) << "it would draw the park over the garage";
    EXPECT_FALSE(mgr->goLightGroup->activeSelf());
    // Grey 128/255 is about 0.502 and doubled about 1.004. That is 0.004 away from the park's 1.0,
    // well beyond the tolerance, so the garage's light can be told from the park's.
    EXPECT_NEAR(engine::RenderSettings::Current().ambientLight.r, 128.0f / 255.0f * 2.0f, 1e-4f);
    EXPECT_EQ(forms->openings.back().strFormName, "FormGarage");
    EXPECT_EQ(mgr->ShownWorld(), &garage.gameObject());

    mgr->LoadPark(1, GameMgr::kCurrentRoadLvl);
    // The same address proves that the cached park was shown again and not loaded anew.
    EXPECT_EQ(mgr->CurPark, &park);
    EXPECT_TRUE(park.gameObject().activeSelf());
    EXPECT_FALSE(garage.gameObject().activeSelf());
    EXPECT_FALSE(Shown(mgr->mainCamera));
    EXPECT_TRUE(Shown(mgr->curParkCamera));
    EXPECT_TRUE(mgr->goLightGroup->activeSelf());
    EXPECT_EQ(engine::RenderSettings::Current().ambientLight, glm::vec4(1.0f));
    EXPECT_EQ(mgr->ShownWorld(), &park.gameObject());
}

// Leaving only hides the garage. The second visit must find the same object, and the root must
// still have a single child.
TEST_F(GarageTest, EnteringTwiceMakesOneGarage) {
    Garage& first = Enter();
    mgr->LoadPark(1, GameMgr::kCurrentRoadLvl);
    Seconds(0.5f);
    EXPECT_EQ(&Enter(), &first);
    EXPECT_EQ(mgr->transGarageRoot->children().size(), 1u);
}

TEST_F(GarageTest, AParkStillLoadingWhenTheGarageOpensJoinsTheCacheHidden) {
    Show(1);
    data().AddParkData(2);
    mgr->LoadPark(2, GameMgr::kCurrentRoadLvl);
    // The load has to be unfinished at this point, otherwise the test would not cover a park
    // arriving behind the garage.
    ASSERT_FALSE(mgr->PendingScenes().empty());
    Garage& garage = Enter();
    // Taken after the garage has opened its own form, so a later rise can only come from the park
    // that finishes loading.
    const size_t openings = forms->openings.size();
    ASSERT_TRUE(RunUntil([&] { return mgr->PendingScenes().empty(); }, 2.0f));
    ASSERT_EQ(mgr->listLoadedPark.size(), 2u);
    EXPECT_FALSE(mgr->listLoadedPark[1]->gameObject().activeSelf());
    EXPECT_FALSE(Shown(mgr->listLoadedCam[1]));
    EXPECT_TRUE(garage.gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(mgr->mainCamera));
    EXPECT_EQ(forms->openings.size(), openings) << "no main screen over the garage";
}

}  // namespace
}  // namespace parktest
