/*
 * Checks how a singleton that lives on a scene object is found, made and kept. Ins() returns the
 * live instance if there is one, even one placed by hand, and otherwise adds a component to
 * UIRoot, making that object if need be. Awake() claims the slot, and a second instance is refused
 * and takes its own object with it. Each test has its own engine, with a scene created before any
 * object.
 */
#include <gtest/gtest.h>

#include "base/SceneSingleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

class PanelMgr : public SceneSingleton<PanelMgr> {
public:
    int awakeCount = 0;

protected:
    void Awake() override {
        // The claim has to come first: when it is refused, the object is already being destroyed
        // and no further set-up may run.
        if (!ClaimSlot())
            return;
        ++awakeCount;
    }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    SceneSingletonTest() { engine.scenes().CreateScene("Main"); }
    void Frame() { engine.Frame(1.0f / 60.0f); }

    engine::Engine engine{engine::EngineConfig{}};
};

TEST_F(SceneSingletonTest, MissingInstanceIsAddedToUIRootOnceAndKept) {
    engine::GameObject& uiRoot = engine::GameObject::Create("UIRoot", nullptr, true);
    PanelMgr& first = PanelMgr::Ins();
    EXPECT_EQ(&first.gameObject(), &uiRoot);
    EXPECT_EQ(&PanelMgr::Ins(), &first);
    EXPECT_EQ(uiRoot.GetComponents<PanelMgr>().size(), 1u);
    // Awake ran inside Ins(), as no frame has passed.
    EXPECT_EQ(first.awakeCount, 1);
}

TEST_F(SceneSingletonTest, LiveInstanceInTheScenesIsFoundInsteadOfMakingOne) {
    engine::GameObject& holder = engine::GameObject::Create("FormMgr");
    PanelMgr& placed = holder.AddComponent<PanelMgr>();
    engine::GameObject& uiRoot = engine::GameObject::Create("UIRoot", nullptr, true);
    EXPECT_EQ(&PanelMgr::Ins(), &placed);
    EXPECT_EQ(uiRoot.GetComponent<PanelMgr>(), nullptr);
}

TEST_F(SceneSingletonTest, SecondInstanceDestroysItsOwnObjectAndTheFirstStays) {
    engine::GameObject& firstObject = engine::GameObject::Create("FormMgr");
    PanelMgr& first = firstObject.AddComponent<PanelMgr>();
    engine::GameObject& secondObject = engine::GameObject::Create("FormMgr (copy)");
    engine::GameObject& child = engine::GameObject::Create("Child", &secondObject);
    // Awake runs inside AddComponent and leaves the object and its child marked as destroyed; the
    // second instance is read only before the frame below.
    PanelMgr& second = secondObject.AddComponent<PanelMgr>();
    EXPECT_EQ(second.awakeCount, 0);  // stopped at the slot test
    EXPECT_TRUE(secondObject.destroyed());
    EXPECT_TRUE(child.destroyed());
    Frame();
    EXPECT_EQ(&PanelMgr::Ins(), &first);
    EXPECT_FALSE(firstObject.destroyed());
}

TEST_F(SceneSingletonTest, NoUIRootMakesOne) {
    PanelMgr& made = PanelMgr::Ins();
    EXPECT_EQ(made.gameObject().name(), "UIRoot");
    EXPECT_EQ(&PanelMgr::Ins(), &made);
}

// Asked for while its object is inactive, the instance fills the slot before its own Awake runs;
// that Awake must keep it rather than destroy it.
TEST_F(SceneSingletonTest, InstanceFoundBeforeItsAwakeKeepsItsSlot) {
    engine::GameObject& uiRoot = engine::GameObject::Create("UIRoot", nullptr, true);
    uiRoot.SetActive(false);
    PanelMgr& made = PanelMgr::Ins();
    EXPECT_EQ(made.awakeCount, 0);
    uiRoot.SetActive(true);
    // ClaimSlot must accept an instance that already holds the slot; the count of 1 shows that
    // Awake got past it.
    EXPECT_EQ(made.awakeCount, 1);
    EXPECT_FALSE(uiRoot.destroyed());
    EXPECT_EQ(&PanelMgr::Ins(), &made);
}

// Each test has its own engine; an instance that went with its scene is not handed out again.
TEST_F(SceneSingletonTest, InstanceGoneWithItsObjectIsReplaced) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.AddComponent<PanelMgr>();
    engine::Destroy(holder);
    // The frame lets the destruction finish before the instance is asked for again.
    Frame();
    engine::GameObject::Create("UIRoot", nullptr, true);
    PanelMgr& next = PanelMgr::Ins();
    // The object's name is compared rather than the instance's address, because a new object may
    // reuse the old memory.
    EXPECT_EQ(next.gameObject().name(), "UIRoot");
}

}  // namespace
