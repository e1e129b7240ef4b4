/*
 * Exercises the red dots from three sides: the items and their queue with scripted answers, the
 * game's own checks over a player record, and items loaded from a JSON template. An item registers
 * with the manager under its types and checks itself on its first frame. After that a notification
 * puts types in a queue, each frame takes one type off it, and the items of that type are checked
 * again. The manager is a singleton, so the tests set its checks before they make items, and they
 * must run frames before looking at a dot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "GameFixture.h"
#include "base/ConstHandler.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneManager.h"
#include "ui/RedDotItem.h"
#include "ui/RedDotMgr.h"

namespace toolstest {
namespace {

constexpr int32_t kAny = RedDotChecks::kAnyTarget;

class RedDotTest : public GameFixture {
protected:
    RedDotMgr& mgr() { return RedDotMgr::Ins(); }

    // A button with a dot child (hidden unless `dotShown`) and a red-dot item for the types and target.
    RedDotItem& MakeItem(std::vector<eRedDotType> types, int32_t nTarget = kAny, bool dotShown = false) {
        engine::GameObject& button = engine::GameObject::Create("Button", nullptr, true);
        engine::GameObject& dot = engine::GameObject::Create("RedDot", &button, true);
        dot.SetActive(dotShown);
        button.SetActive(false);  // configured before it first shows, as a template is
        RedDotItem& item = button.AddComponent<RedDotItem>();
        item.Go_RedDot = &dot;
        item.redDotTypes = std::move(types);
        item.nTarget = nTarget;
        button.SetActive(true);
        return item;
    }
    // Reads the dot's own flag, not its visibility on screen, so it can be true while the button
    // above it is inactive.
    static bool Shown(const RedDotItem& item) { return item.Go_RedDot->activeSelf(); }

    // Checks answered from `answers`, counting their calls.
    void UseAnswers() {
        // Drops whatever checks the singleton holds, so that only the scripted ones answer.
        mgr().dicRedDotCondition.clear();
        for (eRedDotType type : ConstHandler::ArrReddotType)
            mgr().dicRedDotCondition[type] = [this, type](int32_t) {
                ++calls[type];
                // A type without an entry gets false from the map, so a test sets only the answers
                // that are to be true.
                return answers[type];
            };
    }
    std::map<eRedDotType, bool> answers;
    std::map<eRedDotType, int> calls;
};

// Park_HaveNewPark keeps its default false answer, so the one true type is enough to show the dot.
TEST_F(RedDotTest, ItemShowsWhenAnyOfItsTypesIsTrue) {
    UseAnswers();
    answers[eRedDotType::Signin_Canget] = true;
    RedDotItem& item = MakeItem({eRedDotType::Park_HaveNewPark, eRedDotType::Signin_Canget});
    EXPECT_FALSE(Shown(item));  // it checks when it starts, on its first frame
    Frames(1);
    EXPECT_TRUE(Shown(item));

    answers[eRedDotType::Signin_Canget] = false;
    mgr().Notify({eRedDotType::Signin_Canget});
    Frames(1);
    EXPECT_FALSE(Shown(item));
}

// The first result has to reach the dot even when it is false; otherwise a dot left visible by its
// template would stay on with nothing to report.
TEST_F(RedDotTest, ADotShownInItsTemplateHidesAtOnceWhenItsCheckIsFalse) {
    UseAnswers();
    RedDotItem& item = MakeItem({eRedDotType::Park_HaveNewPark}, kAny, true);
    Frames(1);
    EXPECT_FALSE(Shown(item));
}

TEST_F(RedDotTest, OneTypeIsReCheckedPerFrame) {
    UseAnswers();
    MakeItem({eRedDotType::Park_HaveNewPark});
    MakeItem({eRedDotType::Station_Decorate_CanLvlup});
    Frames(1);
    // The items have made their starting checks by now; clearing the counts leaves only the checks
    // caused by the queue.
    calls.clear();

    // Queues four types, which take four frames: the new-park type first, then the decoration
    // type, then the two without an item.
    mgr().NotifyAll();
    Frames(1);
    EXPECT_EQ(calls[eRedDotType::Park_HaveNewPark], 1);
    EXPECT_EQ(calls[eRedDotType::Station_Decorate_CanLvlup], 0);
    Frames(1);
    EXPECT_EQ(calls[eRedDotType::Station_Decorate_CanLvlup], 1);
    Frames(2);  // the last two types have no item: their frames pass without a check
    EXPECT_TRUE(mgr().queueTask.empty());
    EXPECT_EQ(calls[eRedDotType::Station_Station_Canlvlup] + calls[eRedDotType::Signin_Canget], 0);
}

TEST_F(RedDotTest, TypeAlreadyWaitingIsNotQueuedAgain) {
    UseAnswers();
    MakeItem({eRedDotType::Signin_Canget});
    Frames(1);
    calls.clear();

    // Ten refreshes of four types would make 40 entries if waiting types were queued again; the
    // queue stays at one per type.
    for (int refresh = 0; refresh < 10; ++refresh)
        mgr().NotifyAll();
    EXPECT_EQ(mgr().queueTask.size(), ConstHandler::ArrReddotType.size());
    // One frame per queued type empties the queue, and the ten refreshes cost the sign-in item a
    // single check.
    Frames(4);
    EXPECT_TRUE(mgr().queueTask.empty());
    EXPECT_EQ(calls[eRedDotType::Signin_Canget], 1);

    mgr().Notify({eRedDotType::Signin_Canget});  // taken off the queue: it can wait again
    Frames(1);
    EXPECT_EQ(calls[eRedDotType::Signin_Canget], 2);
}

// Covers both ways to ask, through an item and directly through Check: a missing entry in the
// condition map counts as false and is no error.
TEST_F(RedDotTest, TypeWithoutACheckIsFalse) {
    mgr().dicRedDotCondition.clear();
    RedDotItem& item = MakeItem({eRedDotType::Signin_Canget});
    Frames(1);
    EXPECT_FALSE(Shown(item));
    EXPECT_FALSE(mgr().Check({eRedDotType::Signin_Canget}, kAny));
}

TEST_F(RedDotTest, DotIsTouchedOnlyWhenItsStateChanges) {
    UseAnswers();
    answers[eRedDotType::Signin_Canget] = true;
    RedDotItem& item = MakeItem({eRedDotType::Signin_Canget});
    Frames(1);
    item.Go_RedDot->SetActive(false);  // someone else hid it
    // The check is still true, which matches the item's cached state, so the item sees no change
    // and leaves the dot hidden.
    mgr().Notify({eRedDotType::Signin_Canget});
    Frames(1);
    EXPECT_FALSE(Shown(item));
    // The second argument forces the state onto the dot although the cached one is already the
    // same.
    item.Show(true, true);
    EXPECT_TRUE(Shown(item));
}

TEST_F(RedDotTest, DestroyedItemLeavesEveryList) {
    UseAnswers();
    RedDotItem& item = MakeItem({eRedDotType::Park_HaveNewPark, eRedDotType::Signin_Canget});
    // Shares one type with the item to be destroyed, so the test can tell removing that item from
    // emptying the whole list.
    RedDotItem& other = MakeItem({eRedDotType::Signin_Canget});
    Frames(1);
    engine::Destroy(item.gameObject());
    Frames(1);
    EXPECT_TRUE(mgr().dicRedDotObj[eRedDotType::Park_HaveNewPark].empty());
    // An assertion that stops the test, because the next line indexes the first entry.
    ASSERT_EQ(mgr().dicRedDotObj[eRedDotType::Signin_Canget].size(), 1u);
    EXPECT_EQ(mgr().dicRedDotObj[eRedDotType::Signin_Canget][0].lock().get(), &other);
}

TEST_F(RedDotTest, HiddenItemStaysRegisteredAndUpToDate) {
    UseAnswers();
    RedDotItem& item = MakeItem({eRedDotType::Signin_Canget});
    Frames(1);
    // Hides the button, not the dot. The item must go on receiving results, or it would show an
    // outdated dot when its button comes back.
    item.gameObject().SetActive(false);
    answers[eRedDotType::Signin_Canget] = true;
    mgr().Notify({eRedDotType::Signin_Canget});
    Frames(1);
    EXPECT_TRUE(item.bCachedShow);
    EXPECT_TRUE(Shown(item));
}

TEST_F(RedDotTest, ChangingTheTypesOfAStartedItemRegistersItAgain) {
    UseAnswers();
    answers[eRedDotType::Station_Station_Canlvlup] = true;
    RedDotItem& item = MakeItem({eRedDotType::Signin_Canget});
    Frames(1);
    // No frame runs before the expectations: the item moves to the list of its new type and checks
    // itself within this call.
    item.SetRedDotType(eRedDotType::Station_Station_Canlvlup, true);
    EXPECT_TRUE(Shown(item));
    EXPECT_TRUE(mgr().dicRedDotObj[eRedDotType::Signin_Canget].empty());
    EXPECT_EQ(mgr().dicRedDotObj[eRedDotType::Station_Station_Canlvlup].size(), 1u);
}

// ---- The game's checks over the player record -----------------------------------------------------

class RedDotChecksTest : public RedDotTest {
protected:
    // Installs the game's own checks in place of scripted answers, so the dots below depend on the
    // record behind data().
    RedDotChecksTest() { mgr().Initilize(); }
};

// The item without a target stands for any park, the other two for one park each. Unlocking park 2
// lights the first two and leaves the dot of park 3 dark.
TEST_F(RedDotChecksTest, NewParkDotOfOneParkAndOfAnyPark) {
    RedDotItem& map = MakeItem({eRedDotType::Park_HaveNewPark});
    RedDotItem& park2 = MakeItem({eRedDotType::Park_HaveNewPark}, 2);
    RedDotItem& park3 = MakeItem({eRedDotType::Park_HaveNewPark}, 3);
    Frames(1);
    EXPECT_FALSE(Shown(map));

    data().SetAccountLvl(8);  // unlocks park 2
    data().CheckParkUnlock();
    mgr().Notify({eRedDotType::Park_HaveNewPark});
    Frames(1);
    EXPECT_TRUE(Shown(map));
    EXPECT_TRUE(Shown(park2));
    EXPECT_FALSE(Shown(park3));

    // Taking the park ends its "new" state. No other unlocked park is waiting, so the dot for any
    // park goes out too.
    data().DoGetNewPark(2);
    mgr().Notify({eRedDotType::Park_HaveNewPark});
    Frames(1);
    EXPECT_FALSE(Shown(map));
    EXPECT_FALSE(Shown(park2));
}

TEST_F(RedDotChecksTest, DecorationDotFollowsTheAccountLevelInTheCurrentPark) {
    const auto light = static_cast<int32_t>(eDecorateType::Light);
    const auto cup = static_cast<int32_t>(eDecorateType::Cup);
    EXPECT_FALSE(mgr().Check({eRedDotType::Station_Decorate_CanLvlup}, kAny));
    // Level 3 is enough for a light but not for a cup; the question about any target is true
    // because one decoration suffices.
    data().SetAccountLvl(3);
    EXPECT_TRUE(mgr().Check({eRedDotType::Station_Decorate_CanLvlup}, kAny));
    EXPECT_TRUE(mgr().Check({eRedDotType::Station_Decorate_CanLvlup}, light));
    EXPECT_FALSE(mgr().Check({eRedDotType::Station_Decorate_CanLvlup}, cup));
}

TEST_F(RedDotChecksTest, StationDotNeedsTheGoldOfAStationUpgrade) {
    data().SetGold(0);
    EXPECT_FALSE(mgr().Check({eRedDotType::Station_Station_Canlvlup}, kAny));
    data().SetGold(1e12);
    EXPECT_TRUE(mgr().Check({eRedDotType::Station_Station_Canlvlup}, kAny));
    // Target 1 gets false with the same gold for which the question without a target gets true.
    EXPECT_FALSE(mgr().Check({eRedDotType::Station_Station_Canlvlup}, 1));
    EXPECT_TRUE(forms->tips.empty());  // checking never shows the lack-of-gold tip
}

TEST_F(RedDotChecksTest, SigninDotUntilTheDaysRewardIsTaken) {
    EXPECT_FALSE(mgr().Check({eRedDotType::Signin_Canget}, kAny));  // no day counted yet
    // Counts the day, which must happen before there is a reward to take; taking it puts the dot
    // out again.
    data().CheckSignIn();
    EXPECT_TRUE(mgr().Check({eRedDotType::Signin_Canget}, kAny));
    EXPECT_FALSE(mgr().Check({eRedDotType::Signin_Canget}, 1));
    data().DoGetSigninReward(false);
    EXPECT_FALSE(mgr().Check({eRedDotType::Signin_Canget}, kAny));
}

TEST_F(RedDotChecksTest, CurrentParkComesFromTheWorldControllerWhenItTells) {
    data().SetAccountLvl(8);
    data().CheckParkUnlock();
    data().DoGetNewPark(2);
    EXPECT_EQ(RedDotChecks::CurrentParkID(), 2);  // the newest owned park
    RedDotChecks::SetCurrentParkProvider([] { return 1; });
    EXPECT_EQ(RedDotChecks::CurrentParkID(), 1);
    // The provider is not tied to this test's objects and would otherwise go on answering 1 in
    // later tests.
    RedDotChecks::SetCurrentParkProvider(nullptr);
}

}  // namespace
}  // namespace toolstest

namespace toolstest {
namespace {

// Works with a bare engine over a temporary assets folder, without tables or a player record,
// since only the loading of templates is at stake.
class RedDotTemplateTest : public ::testing::Test {
protected:
    RedDotTemplateTest() {
        // The registry must know the component before a template that names "RedDotItem" is
        // loaded.
        RedDotItem::Register(engine->registry());
        engine->scenes().CreateScene("Main");
    }
    void Write(const std::string& json) {
        std::filesystem::create_directories(assets.path() / "Prefabs/UI");
        std::ofstream(assets.path() / "Prefabs/UI/BtnMap.json") << json;
    }
    testsupport::TempDir assets;
    // Declared after `assets`, because the initializer reads its path; the engine is also
    // destroyed first, while the folder still exists.
    std::unique_ptr<engine::Engine> engine = [this] {
        engine::EngineConfig config;
        config.assetsDir = assets.path();
        return std::make_unique<engine::Engine>(config);
    }();
};

TEST_F(RedDotTemplateTest, TemplateSetsTypesTargetAndDot) {
    Write(R"({"name": "BtnMap", "rect": {}, "components": [
        {"type": "RedDotItem", "nTarget": 3, "Go_RedDot": "RedDot",
         "redDotTypes": ["Park_HaveNewPark", "Signin_Canget"]}],
      "children": [{"name": "RedDot", "active": false, "rect": {}}]})");
    engine::GameObject& button = engine->resources().LoadPrefab("Prefabs/UI/BtnMap")->Instantiate();
    const RedDotItem* item = button.GetComponent<RedDotItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->nTarget, 3);
    // The template names the dot by a string; after instantiation the field must point to the
    // child object of this very button.
    EXPECT_EQ(item->Go_RedDot, button.Find("RedDot"));
    EXPECT_EQ(item->redDotTypes,
              (std::vector<eRedDotType>{eRedDotType::Park_HaveNewPark, eRedDotType::Signin_Canget}));
}

// The bad name is reported by LoadPrefab itself, before any object is instantiated, so a misspelt
// type cannot pass as a dot that stays dark.
TEST_F(RedDotTemplateTest, UnknownTypeNameIsALoadError) {
    Write(
        R"({"name": "BtnMap", "rect": {}, "components": [{"type": "RedDotItem", "redDotTypes": ["Park_New"]}]})");
    EXPECT_THROW(engine->resources().LoadPrefab("Prefabs/UI/BtnMap"), std::exception);
}

}  // namespace
}  // namespace toolstest
