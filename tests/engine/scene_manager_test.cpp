/*
 * Drives a real engine through small scene files and checks how scenes are requested, loaded,
 * searched and unloaded. A test asks the scene manager for something, and Frame() then lets the
 * engine carry it out, so the usual pattern is request, Frame(), inspect. Probe components append
 * their lifecycle calls to a log, which lets a test compare the order of events as a plain list.
 * Build indices follow the list set by the fixture: Main is 0, Logo is 1 and Park1 is 2.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "resources_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;

class Scenes : public ::testing::Test, public AssetsFixture {
protected:
    Scenes() {
        RegisterTestTypes(engine.registry(), log);
        Write("Scenes/Logo.json", R"({"name": "Logo", "objects": [
            {"name": "BrevantLogo", "components": [{"type": "Probe"}]},
            {"name": "BrevantBg"}]})");
        Write("Scenes/Main.json", R"({"name": "Main", "objects": [
            {"name": "UIRoot", "components": [{"type": "Widget", "target": "Managers/Sound"}],
             "children": [{"name": "Hidden", "active": false, "components": [{"type": "Widget"}]}]},
            {"name": "Managers", "children": [{"name": "Sound"}]}]})");
        Write("Scenes/Park1.json",
              R"({"objects": [{"name": "Park1Root", "components": [{"type": "Widget"}]}]})");
        // The position in this list is the build index, whatever order the files were written in.
        scenes().SetBuildList({"Main", "Logo", "Park1"});
    }
    engine::SceneManager& scenes() { return engine.scenes(); }
    void Frame() { engine.Frame(1.0f / 60.0f); }

    // Declared before the engine and so destroyed after it: a component that still reports while
    // the engine is torn down has a log to write to.
    Log log;
    engine::Engine engine{Config()};
};

TEST_F(Scenes, ALoadCompletesOnALaterFrameWithTheCallbackAfterAwake) {
    Scene* loaded = nullptr;
    ASSERT_TRUE(scenes().LoadScene("Logo", LoadSceneMode::Single, [&](Scene& scene) {
        loaded = &scene;
        log.push_back("loaded");
    }));
    EXPECT_EQ(loaded, nullptr) << "never inside the call";
    EXPECT_TRUE(scenes().loading());
    EXPECT_EQ(scenes().Find("BrevantLogo"), nullptr);
    Frame();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(scenes().loading());
    EXPECT_EQ(loaded->name(), "Logo");
    EXPECT_EQ(loaded->buildIndex(), 1);
    EXPECT_EQ(&scenes().activeScene(), loaded);
    // The callback falls between OnEnable and Start, so it sees awake objects and can still
    // prepare them before their first Start and Update, which follow in the same frame.
    EXPECT_EQ(log, (Log{"probe.Awake", "probe.OnEnable", "loaded", "probe.Start", "probe.Update",
                        "probe.LateUpdate"}));
}

TEST_F(Scenes, ALoadRequestedDuringAFrameCompletesInTheNextOne) {
    GameObject& driver = GameObject::Create("Driver");
    auto& probe = driver.AddComponent<Probe>("driver", log);
    probe.recordUpdates = false;
    bool requested = false, done = false;
    // The flag limits this to one request; without it every later update would load Park1 again.
    // The load is additive so that the scene holding the driver stays.
    probe.onUpdate = [&] {
        if (requested)
            return;
        requested = true;
        scenes().LoadScene("Park1", LoadSceneMode::Additive, [&](Scene&) { done = true; });
    };
    Frame();
    EXPECT_TRUE(requested);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
}

TEST_F(Scenes, SingleUnloadsTheOthersAndAdditiveKeepsThem) {
    scenes().LoadScene(1);  // the logo
    Frame();
    // A weak reference, because a plain pointer could not tell that the object has gone once its
    // scene is unloaded.
    engine::GameObjectRef logo = scenes().Find("BrevantLogo")->weak_from_this();
    scenes().LoadScene(0, LoadSceneMode::Single);
    // Cleared after the request but before the frame, so the first entries must come from tearing
    // the logo down and not from its earlier life.
    log.clear();
    Frame();
    EXPECT_TRUE(logo.expired());
    EXPECT_EQ(log.front(), "probe.OnDisable");
    EXPECT_EQ(log[1], "probe.OnDestroy");
    EXPECT_EQ(scenes().sceneCount(), 1u);
    EXPECT_EQ(scenes().activeScene().name(), "Main");

    scenes().LoadScene("Park1", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(scenes().sceneCount(), 2u);
    EXPECT_EQ(scenes().activeScene().name(), "Main") << "an additive load leaves the active scene";
    EXPECT_NE(scenes().Find("UIRoot"), nullptr);
    EXPECT_NE(scenes().Find("Park1Root"), nullptr);
    // New objects go to the active scene, which is still Main even though Park1 was loaded last.
    GameObject& made = GameObject::Create("Made");
    EXPECT_EQ(made.scene()->name(), "Main");
}

TEST_F(Scenes, ObjectsMadeWhileASingleLoadTearsTheOldSceneDownLiveInTheNewOne) {
    // An OnDestroy (or OnDisable) that makes an object, e.g. a pool putting back its parts, must
    // not leave a half-made object in the scene that is being thrown away.
    scenes().LoadScene("Park1");
    Frame();
    auto& probe = scenes().Find("Park1Root")->AddComponent<Probe>("dying", log);
    // Runs in the middle of the scene change, when the old scene is going away, so the new object
    // has to be placed in Logo to survive.
    probe.onDestroy = [&] { GameObject::Create("Spawned").AddComponent<Probe>("spawned", log); };
    scenes().LoadScene("Logo", LoadSceneMode::Single);
    log.clear();
    Frame();
    GameObject* spawned = scenes().Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->scene()->name(), "Logo");
    EXPECT_EQ(scenes().sceneCount(), 1u);
    // One more frame shows that the spawned object is fully alive: its component gets updates, not
    // just a place in the scene.
    Frame();
    EXPECT_NE(std::find(log.begin(), log.end(), "spawned.Update"), log.end());
}

TEST_F(Scenes, ReferencesInAScenePathFromItsRoots) {
    scenes().LoadScene("Main");
    Frame();
    const Widget* w = scenes().Find("UIRoot")->GetComponent<Widget>();
    ASSERT_TRUE(w);
    // The path in the file names an object that comes after UIRoot, so the target can only be
    // resolved once the later roots exist too.
    EXPECT_EQ(w->target, scenes().Find("Managers/Sound"));
    EXPECT_NE(w->target, nullptr);
}

TEST_F(Scenes, FindingByNameSkipsInactiveObjectsUnlessAsked) {
    scenes().LoadScene("Main");
    Frame();
    EXPECT_EQ(scenes().Find("Hidden"), nullptr);
    GameObject* hidden = scenes().FindIncludingInactive("Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->path(), "UIRoot/Hidden");
    EXPECT_EQ(scenes().Find("Sound"), scenes().Find("/Managers/Sound"))
        << "a name anywhere, or a path from a root";
    EXPECT_EQ(scenes().Find("Nope"), nullptr);

    // The fixture has two widgets: one on UIRoot and one on its inactive child Hidden. The checks
    // below switch off the first and then destroy the parent, which takes both away.
    Widget* first = engine::FindObjectOfType<Widget>(scenes());
    EXPECT_EQ(first, scenes().Find("UIRoot")->GetComponent<Widget>());
    scenes().Find("UIRoot")->GetComponent<Widget>()->SetEnabled(false);
    EXPECT_EQ(engine::FindObjectOfType<Widget>(scenes()), nullptr) << "the only other one is inactive";
    // With the flag set, disabled and inactive widgets count as well, and the one on UIRoot is
    // found before the one on its child.
    EXPECT_EQ(engine::FindObjectOfType<Widget>(scenes(), true), first);
    engine::Destroy(*scenes().Find("UIRoot"));
    // No frame has run since Destroy, so the search has to skip objects that are only marked for
    // removal, children included.
    EXPECT_EQ(engine::FindObjectOfType<Widget>(scenes(), true), nullptr) << "destroyed objects are not found";
}

TEST_F(Scenes, BadRequestsFailAtOnceWithoutACallback) {
    engine::LogCapture capture;
    bool called = false;
    auto callback = [&](Scene&) { called = true; };
    EXPECT_FALSE(scenes().LoadScene("NotInTheList", LoadSceneMode::Single, callback));
    // The list has three entries, so 7 is past its end.
    EXPECT_FALSE(scenes().LoadScene(7, LoadSceneMode::Single, callback));
    // Both new names pass the list check, which moves the failure to the next stages: Missing has
    // no file, and Broken has a file with a component type that is not registered.
    scenes().SetBuildList({"Main", "Missing", "Broken"});
    EXPECT_FALSE(scenes().LoadScene("Missing", LoadSceneMode::Single, callback));
    Write("Scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_FALSE(scenes().LoadScene("Broken", LoadSceneMode::Single, callback));
    Frame();
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.Contains("not in the build list"));
    EXPECT_TRUE(capture.Contains("no file Scenes/Missing.json"));
    // The message gives the place inside the file as a path of keys and indices, here the type of
    // the first component of the first object.
    EXPECT_TRUE(capture.Contains("Scenes/Broken.json at /objects/0/components/0/type"));
}

TEST_F(Scenes, UnloadingDestroysAtTheEndOfTheFrameAndMovesTheActiveScene) {
    Scene& first = scenes().CreateScene("First");
    Scene& second = scenes().CreateScene("Second");
    EXPECT_EQ(&scenes().activeScene(), &first);
    GameObject& a = GameObject::Create("A");
    // Only four entries are expected at the end: the scene is unloaded before its first frame, so
    // the probe never gets Start or Update.
    Log probeLog;
    a.AddComponent<Probe>("a", probeLog);
    engine::GameObjectRef ref = a.weak_from_this();
    scenes().UnloadScene(first);
    // The active scene moves during the call itself, while the objects live on until the end of
    // the frame.
    EXPECT_EQ(&scenes().activeScene(), &second);
    EXPECT_FALSE(ref.expired());
    Frame();
    EXPECT_TRUE(ref.expired());
    EXPECT_EQ(probeLog, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scenes().sceneCount(), 1u);
    EXPECT_EQ(scenes().GetSceneByName("First"), nullptr);
}

TEST_F(Scenes, ObjectsMadeWithNoSceneLoadedGoToAnUntitledOne) {
    GameObject& a = GameObject::Create("A");
    ASSERT_TRUE(a.scene());
    EXPECT_EQ(a.scene()->name(), "Untitled");
    EXPECT_EQ(scenes().Find("A"), &a);
}

}  // namespace
}  // namespace enginetest
