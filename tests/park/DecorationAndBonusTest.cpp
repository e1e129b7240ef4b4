/*
 * Checks how a park's decorations follow their levels, how a car's payment pops up, and what a
 * flying bonus pays and how long it stays. Tests write levels straight into the park's data, then
 * publish the message or call the method that makes the park read them. Time moves only when a
 * test runs frames or seconds, so a timed effect can be looked at just before and just after it is
 * due.
 */
#include "ParkTestSupport.h"
#include "config/ConfigDataMgr.h"
#include "engine/scene/SceneManager.h"
#include "park/Car.h"
#include "park/FlyBonus.h"
#include "park/ReachGold.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"

namespace parktest {
namespace {

using DecorationTest = ParkTest;

// Reads each object's own active flag, so the answer does not depend on whether the park itself is
// shown. at() throws for a kind the park has no entry for.
std::vector<bool> Visible(const Park& p, eDecorateType type) {
    std::vector<bool> shown;
    for (const engine::GameObject* o : p.dicDecorates.at(static_cast<int32_t>(type)))
        shown.push_back(o->activeSelf());
    return shown;
}

// The levels here fit a stage index of (level - 1) / 3, with nothing at level 0. Light shows just
// that stage: 5 gives index 1, and 10 gives index 3, past the last, so none is shown. Speed-up
// areas add up instead: 4 opens two, 7 opens three, and 13 stays at the four that exist.
TEST_F(DecorationTest, StagesFollowTheLevels) {
    Park& p = LoadPark();
    struct Case {
        eDecorateType type;
        int32_t lvl;
        std::vector<bool> shown;
    };
    // Four authored speed-up areas, three stages of every other kind.
    const std::vector<Case> cases{
        {eDecorateType::Light, 0, {false, false, false}},
        {eDecorateType::Light, 5, {false, true, false}},
        {eDecorateType::Light, 10, {false, false, false}},
        {eDecorateType::SpeedUpArea, 0, {false, false, false, false}},
        {eDecorateType::SpeedUpArea, 4, {true, true, false, false}},
        {eDecorateType::SpeedUpArea, 7, {true, true, true, false}},
        {eDecorateType::SpeedUpArea, 13, {true, true, true, true}},
    };
    // One park runs through the cases in turn, so each message must also hide what the previous
    // level showed: Light going from 5 to 10 has to switch stage 1 off.
    for (const Case& c : cases) {
        parkData().dicDecorateLvl[static_cast<int32_t>(c.type)] = c.lvl;
        // Changing the data alone shows nothing; the park updates on this message, whose payload
        // is the id of the park concerned.
        MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Decorate, int32_t{1});
        EXPECT_EQ(Visible(p, c.type), c.shown) << static_cast<int>(c.type) << " at " << c.lvl;
    }
}

// The message carries the target object and a callback to run on landing. The test calls that
// callback itself, so it can see the stage before and after its scale animation.
TEST_F(DecorationTest, CollectAnimationFliesToTheStageAndPopsItUp) {
    Park& p = LoadPark();
    flyItems.reset();
    // Declared before the subscription that captures it, so it outlives that subscription.
    std::vector<FlyDecorateItemData> flights;
    auto sub = MsgMgr::Ins().Subscribe<FlyDecorateItemData>(
        GameMsg::Main_FlyDecorateItem, [&](const FlyDecorateItemData& item) { flights.push_back(item); });
    p.PlayDecorateAnim(eDecorateType::Cup);  // level 0: nothing
    EXPECT_TRUE(flights.empty());
    // Level 4 gives (4 - 1) / 3 = 1, the second stage.
    parkData().dicDecorateLvl[static_cast<int32_t>(eDecorateType::Cup)] = 4;
    p.PlayDecorateAnim(eDecorateType::Cup);
    ASSERT_EQ(flights.size(), 1u);
    engine::GameObject* target = std::get<1>(flights[0]).lock().get();
    EXPECT_EQ(target, p.dicDecorates.at(static_cast<int32_t>(eDecorateType::Cup))[1]);
    // Stands in for the end of the flight: the stage is switched on at scale zero and grows to
    // full size within a quarter of a second.
    std::get<2>(flights[0])();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(target->transform().localScale(), glm::vec3(0.0f));
    Seconds(0.25f);
    EXPECT_EQ(target->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(DecorationTest, ALevelPastTheLastStageHasNothingToAnimate) {
    Park& p = LoadPark();
    parkData().dicDecorateLvl[static_cast<int32_t>(eDecorateType::Statue)] = 12;  // stage 3 of 0..2
    size_t flights = 0;
    auto sub = MsgMgr::Ins().Subscribe<FlyDecorateItemData>(GameMsg::Main_FlyDecorateItem,
                                                            [&](const FlyDecorateItemData&) { ++flights; });
    p.PlayDecorateAnim(eDecorateType::Statue);
    // Index 3 must be turned down before the list of three is indexed, so no message goes out at
    // all.
    EXPECT_EQ(flights, 0u);
    EXPECT_EQ(Visible(p, eDecorateType::Statue), (std::vector<bool>{false, false, false}));
}

TEST_F(DecorationTest, AHiddenParkCatchesUpWithItsLevelsWhenShown) {
    Park& p = LoadPark();
    // Hidden before the levels change, so both messages below reach a park that is inactive.
    p.gameObject().SetActive(false);
    parkData().nCarcountLvl = 3;
    parkData().dicDecorateLvl[static_cast<int32_t>(eDecorateType::Ball)] = 1;
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_CarCount, int32_t{1});
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Decorate, int32_t{1});
    EXPECT_EQ(p.listCar.size(), 1u) << "a hidden park does not answer";
    p.gameObject().SetActive(true);
    // On being shown, the park compares itself with its data: level 3 means three cars, and Ball
    // at level 1 means the first stage.
    EXPECT_EQ(p.listCar.size(), 3u);
    EXPECT_EQ(Visible(p, eDecorateType::Ball), (std::vector<bool>{true, false, false}));
}

TEST_F(DecorationTest, ACarPaysWithAGoldPopUp) {
    Park& p = LoadPark();
    const double gold = data().Gold();
    ASSERT_TRUE(RunUntil([&] { return data().Gold() > gold; }));
    // Taken right after the first rise, before a later payment can add to the difference.
    const double paid = data().Gold() - gold;
    ASSERT_GE(p.transReachGoldRoot->childCount(), 1u);
    engine::GameObject* pop = p.transReachGoldRoot->GetChild(0);
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_EQ(pop->GetComponent<ReachGold>()->Text(), "+" + ToolsMgr::CountToKorM(paid));
    // The pop-up is switched off, not destroyed, so the pointer held here can still be read.
    Seconds(1.25f);
    EXPECT_FALSE(pop->activeSelf()) << "back in its pool";
}

using FlyBonusTest = ParkTest;

TEST_F(FlyBonusTest, PaysFromTheNewestParkTimesItsTypesRate) {
    parkData().nCarcountLvl = 5;
    // Car count level 5 adds 5 * 200 = 1000 to the income share. The type's rate then multiplies
    // the whole sum, not just one part.
    const double base = 5 * 200.0 + data().GetParkIncomePerSec(1) * ConfigDataMgr::GlobalData()->flyBonusGoldRate;
    struct Case {
        eFlyBonusType type;
        double rate;
    };
    // The large kinds pay 1.5 times the small ones and the ad kinds 5 times the plain ones, so a
    // large ad bonus pays 7.5 times the base.
    for (const Case& c : {Case{eFlyBonusType::Gold_Small, 1.0}, Case{eFlyBonusType::Gold_Large, 1.5},
                          Case{eFlyBonusType::Gold_Ad_Small, 5.0}, Case{eFlyBonusType::Gold_Ad_Large, 7.5}})
        EXPECT_NEAR(FlyBonus::GoldOf(c.type), base * c.rate, 1e-6) << FlyBonusTypeName(c.type);
}

TEST_F(FlyBonusTest, StaysFortySecondsAndTheNextWaitDependsOnATap) {
    engine->scenes().CreateScene("Main");
    engine::GameObject& object = engine::GameObject::Create("FlyBonus");
    engine::GameObject& badge = engine::GameObject::Create("AdFlag", &object);
    // The object is inactive while the component is added, so goAdFlag is already set when it
    // first becomes active.
    object.SetActive(false);
    FlyBonus& bonus = object.AddComponent<FlyBonus>();
    bonus.goAdFlag = &badge;
    object.SetActive(true);
    // Hidden again so that Init has to be what brings the object up.
    bonus.gameObject().SetActive(false);
    const auto& waits = ConfigDataMgr::GlobalData()->flyBonusIntervalSec;
    bonus.Init(eFlyBonusType::Gold_Ad_Small);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(badge.activeSelf());
    // The bonus is still there at 40 seconds and gone one second later, which brackets the end of
    // its stay.
    Seconds(40.0f);
    EXPECT_TRUE(object.activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(object.activeSelf()) << "flew away by itself";
    // Leaving untapped picks the first interval; a tap, further down, picks the second.
    EXPECT_FLOAT_EQ(bonus.fTimerFlyBonesNextShow, static_cast<float>(waits[0]));
    bonus.Init(eFlyBonusType::Gold_Large);
    EXPECT_FALSE(badge.activeSelf());
    Seconds(2.0f);
    bonus.OnClickBonus();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FLOAT_EQ(bonus.fTimerFlyBonesNextShow, static_cast<float>(waits[1]));
    EXPECT_EQ(forms->OpenCount("FormGetFlyBonus"), 1u);
    // Runs past the 40 seconds of the tapped visit. A stay timer still running would end in that
    // time and put waits[0] in place of waits[1].
    Seconds(45.0f);
    EXPECT_FLOAT_EQ(bonus.fTimerFlyBonesNextShow, static_cast<float>(waits[1])) << "the stay timer was cancelled";
}

}  // namespace
}  // namespace parktest
