/*
 * Tests how templates and sprites are found, cached, instantiated and pooled, against a small
 * asset tree written to a temporary directory. Each request names a resource and a kind, and the
 * kind selects the folder. Pooled copies go round a cycle: FromPool hands one out active,
 * RecycleObj makes it idle, and the next request gets it back under whichever parent it names.
 * Several tests read the public pool map directly to see what the manager holds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "services/ResMgr.h"
#include "support/TestPaths.h"

namespace {

class ResMgrTest : public ::testing::Test {
protected:
    ResMgrTest() {
        Write("Prefabs/TemplateItem/ReachGold.json",
              R"({"name": "ReachGold", "transform": {"pos": [0, 2, 0]}})");
        Write("Prefabs/TemplateItem/Garage.json",
              R"({"name": "Garage", "transform": {"pos": [4, 5, 6], "rot": [0, 90, 0]}})");
        // Well-formed JSON that names a component type which is not registered, so that the load
        // fails on content and not on a missing file.
        Write("Prefabs/TemplateItem/Broken.json",
              R"({"name": "Broken", "components": [{"type": "NoSuchType"}]})");
        // The content is no real image, which is enough here because the tests look only at
        // whether the sprite is found and at its path.
        Write("Sprite/Icon/icon_gold.png", "png");
        engine.scenes().CreateScene("Main");
        engine::GameObject::Create("UIRoot", nullptr, true);
    }
    void Write(const std::string& relative, const std::string& text) {
        auto file = assets.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetsDir = assets.path();
        return config;
    }
    engine::GameObject* FromPool(engine::GameObject* parent) {
        return res.GetInstantiateFromPool("ReachGold", parent, ResouceType::TemplateItem);
    }

    // The order of these members matters. The directory must exist before Config() reads its path,
    // and the engine before the two objects below are created; destruction runs the other way, so
    // the engine goes before its assets.
    testsupport::TempDir assets;
    engine::Engine engine{Config()};
    ResMgr& res = ResMgr::Ins();
    engine::GameObject& parkRoot = engine::GameObject::Create("ParkGoldRoot");
    engine::GameObject& mainScreen = engine::GameObject::Create("FormMain");
};

TEST_F(ResMgrTest, TemplatesAndSpritesAreLoadedOnceByKindAndName) {
    auto first = res.GetResource("ReachGold", ResouceType::TemplateItem);
    ASSERT_NE(first, nullptr);
    // Equal pointers show that the second request returned the loaded template instead of loading
    // it anew.
    EXPECT_EQ(first, res.GetResource("ReachGold", ResouceType::TemplateItem));
    EXPECT_EQ(res.GetResource("ReachGold", ResouceType::Car), nullptr);  // another kind's folder

    auto sprite = res.GetSpriteResource("icon_gold", ResouceType::Icon);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path, "Sprite/Icon/icon_gold");
    EXPECT_EQ(sprite, res.GetSpriteResource("icon_gold", ResouceType::Icon));
}

TEST_F(ResMgrTest, MissesAreTriedAgainOnTheNextRequest) {
    EXPECT_EQ(res.GetSpriteResource("icon_new", ResouceType::Icon), nullptr);
    // Asked twice on purpose: a remembered miss would also make the request after the file is
    // written fail.
    EXPECT_EQ(res.GetSpriteResource("icon_new", ResouceType::Icon), nullptr);
    Write("Sprite/Icon/icon_new.png", "png");
    EXPECT_NE(res.GetSpriteResource("icon_new", ResouceType::Icon), nullptr);

    EXPECT_EQ(res.GetResource("ClickEff", ResouceType::TemplateItem), nullptr);
    Write("Prefabs/TemplateItem/ClickEff.json", R"({"name": "ClickEff"})");
    EXPECT_NE(res.GetResource("ClickEff", ResouceType::TemplateItem), nullptr);
}

TEST_F(ResMgrTest, MissingOrBrokenTemplatesGiveNothing) {
    engine::LogCapture log;
    EXPECT_EQ(res.GetInstantiateFromPool("NoSuch", &parkRoot, ResouceType::TemplateItem), nullptr);
    // The pooled request reports a missing template by its null result alone, while the unpooled
    // one below also logs it. This check must come before that call.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(res.GetResourceInstantiate("NoSuch", &parkRoot, ResouceType::TemplateItem), nullptr);
    EXPECT_TRUE(log.Contains("没有找到资源：NoSuch"));
    // An unknown component type fails the whole template; no object without the component is
    // handed out.
    EXPECT_EQ(res.GetResource("Broken", ResouceType::TemplateItem), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchType"));
    EXPECT_EQ(res.GetResource("../Broken", ResouceType::TemplateItem), nullptr);
}

TEST_F(ResMgrTest, UnpooledCopySitsAtItsParentsOriginAndCannotBeRecycled) {
    engine::GameObject* garage = res.GetResourceInstantiate("Garage", &parkRoot, ResouceType::TemplateItem);
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->parent(), &parkRoot);
    // The template says position (4, 5, 6) and a 90 degree turn, so both must have been reset on
    // the copy.
    EXPECT_EQ(garage->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(garage->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The copy came from no pool, so recycling it changes nothing: it stays active and no pool is
    // created for it.
    res.RecycleObj(*garage);
    EXPECT_TRUE(garage->activeSelf());
    EXPECT_TRUE(res.mDicTemplatePool.empty());
}

TEST_F(ResMgrTest, OnePoolServesEveryParentAndCreatesUnderTheFirst) {
    engine::GameObject* a = FromPool(&parkRoot);
    engine::GameObject* b = FromPool(&mainScreen);
    ASSERT_TRUE(a && b);
    // Both requests name the same template, so they share one pool although their parents differ.
    EXPECT_EQ(res.mDicTemplatePool.size(), 1u);
    EXPECT_EQ(a->name(), "ReachGold");
    EXPECT_EQ(b->name(), "ReachGold");
    EXPECT_EQ(a->parent(), &parkRoot);
    EXPECT_EQ(b->parent(), &mainScreen);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());

    engine::GameObject* c = FromPool(nullptr);  // no parent: stays where the pool creates its copies
    EXPECT_EQ(c->parent(), &parkRoot);

    res.RecycleObj(*b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->parent(), &mainScreen);  // keeps its place while it waits
    // The only idle copy is reused, and it moves from the main screen to the parent named in this
    // request.
    EXPECT_EQ(FromPool(&parkRoot), b);
    EXPECT_EQ(b->parent(), &parkRoot);
}

TEST_F(ResMgrTest, RecyclingTwiceKeepsOneIdleEntry) {
    engine::GameObject* a = FromPool(&parkRoot);
    res.RecycleObj(*a);
    // Were the object stored twice, two later requests would both receive it, and two users would
    // share one object. The last two lines check this from the outside.
    res.RecycleObj(*a);
    EXPECT_EQ(res.mDicTemplatePool.at("ReachGold")->idleCount(), 1u);
    EXPECT_EQ(FromPool(&parkRoot), a);
    EXPECT_NE(FromPool(&parkRoot), a);
}

TEST_F(ResMgrTest, DestroyedIdleCopiesAreSkipped) {
    struct Case {
        const char* when;
        bool frameEnds;
    };
    // Destruction is covered both before and after the frame ends, when the object has been marked
    // and when it has been removed. Nothing is recycled at the end of a round, so the second one
    // starts with no idle copies.
    for (const Case& c : {Case{"destroyed this frame", false}, Case{"destroyed and removed", true}}) {
        engine::GameObject* a = FromPool(&parkRoot);
        engine::GameObject* b = FromPool(&parkRoot);
        res.RecycleObj(*a);
        res.RecycleObj(*b);
        engine::Destroy(*b);  // the top of the stack
        if (c.frameEnds)
            engine.Frame(0.125f);
        // Idle copies are a then b, and b is on top but destroyed. The request drops it and
        // returns a, which empties the pool, so the request after that has to create a new copy.
        engine::GameObject* next = FromPool(&parkRoot);
        EXPECT_EQ(next, a) << c.when;
        engine::GameObject* fresh = FromPool(&parkRoot);
        EXPECT_NE(fresh, a) << c.when;
        EXPECT_FALSE(fresh->destroyed()) << c.when;
        EXPECT_TRUE(fresh->activeSelf()) << c.when;
    }
}

TEST_F(ResMgrTest, PoolCopiesAreMadeInactive) {
    FromPool(&parkRoot);
    // The template itself is inactive once it has a pool, and copies made from it start the same
    // way. It is the request through the pool that activates them, not CreateObj.
    EXPECT_FALSE(res.GetResource("ReachGold", ResouceType::TemplateItem)->activeSelf());
    engine::GameObject& copy = res.mDicTemplatePool.at("ReachGold")->CreateObj();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.parent(), &parkRoot);
    EXPECT_EQ(copy.name(), "ReachGold");
}

}  // namespace
