/*
 * Pins down which callbacks an engine gives its components, in what order, and when destroyed
 * objects really go away. Each Probe appends "tag.Callback" to a shared log; a test acts, runs
 * frames and compares the log with the exact list it expects. Take() empties the log, so each
 * comparison covers only what happened since the last one. The closing tests turn to the engines
 * themselves: which one is current when several live, and what happens when a step of a frame
 * fails.
 */
#include <gtest/gtest.h>

#include "core_probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reactive/MainThreadDispatcher.h"

namespace enginetest {
namespace {

using engine::Destroy;
using engine::Engine;
using engine::GameObject;

class Lifecycle : public ::testing::Test {
protected:
    Probe& Add(GameObject& object, const std::string& tag) { return object.AddComponent<Probe>(tag, log); }
    // The log since the last call.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }

    // Must stay above the engine. Members are destroyed in reverse order, and the engine's
    // teardown still writes OnDisable and OnDestroy lines into this log.
    Log log;
    Engine engine{TestConfig()};
};

TEST_F(Lifecycle, AddedComponentIsAwokenAndEnabledAtOnceThenStartsBeforeItsFirstUpdate) {
    GameObject& a = GameObject::Create("A");
    Add(a, "a");
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationRunsParentsBeforeChildrenInComponentOrder) {
    GameObject& parent = GameObject::Create("Parent");
    // Switched off before anything is added, so that Awake is held back until the whole tree is
    // activated.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent);
    Add(parent, "p1");
    Add(parent, "p2");
    Add(child, "c1");
    EXPECT_TRUE(Take().empty()) << "components of inactive objects are not awoken";
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Log{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c1.Awake", "c1.OnEnable"}));
    Frame();
    // Each pass goes through all components before the next pass begins: nobody updates until
    // everyone has started.
    EXPECT_EQ(Take(), (Log{"p1.Start", "p2.Start", "c1.Start", "p1.Update", "p2.Update", "c1.Update",
                           "p1.LateUpdate", "p2.LateUpdate", "c1.LateUpdate"}));
}

TEST_F(Lifecycle, ChildActiveSelfUnderInactiveParentGetsNothingUntilTheParentActivates) {
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle", &root);
    GameObject& leaf = GameObject::Create("Leaf", &middle);
    Add(leaf, "leaf");
    Take();
    root.SetActive(false);
    EXPECT_EQ(Take(), (Log{"leaf.OnDisable"}));
    // The leaf was disabled along with the root, so switching off a nearer parent brings no second
    // OnDisable.
    middle.SetActive(false);
    root.SetActive(true);  // middle is still inactive itself
    EXPECT_TRUE(Take().empty());
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    middle.SetActive(true);
    EXPECT_EQ(Take(), (Log{"leaf.OnEnable"}));
}

TEST_F(Lifecycle, AwakeSeesTheWholeNewTreeActive) {
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent);
    Add(child, "child");
    bool childActiveDuringAwake = false;
    // The hook can be set after adding because the parent is inactive and Awake has not run yet.
    // The parent wakes before its child, which must nevertheless count as active by then.
    Add(parent, "parent").onAwake = [&] { childActiveDuringAwake = child.activeInHierarchy(); };
    parent.SetActive(true);
    EXPECT_TRUE(childActiveDuringAwake);
}

TEST_F(Lifecycle, StartRunsTheFrameAfterEnablingDuringAFrame) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    b.SetActive(false);
    Add(b, "b");
    Probe& driver = Add(a, "a");
    // Keeps the driver's own update lines out of the log, so only the callbacks of "b" are
    // compared.
    driver.recordUpdates = false;
    Frame();
    Take();
    driver.onUpdate = [&] {
        if (!b.activeSelf())
            b.SetActive(true);
    };
    Frame();
    EXPECT_EQ(Take(), (Log{"b.Awake", "b.OnEnable"})) << "no Start or Update in the frame it was enabled";
    Frame();
    EXPECT_EQ(Take(), (Log{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentOnActiveObjectIsAwokenButNotEnabledOrStarted) {
    GameObject& a = GameObject::Create("A");
    a.SetActive(false);
    Probe& probe = Add(a, "a");
    // Disabled while the object is inactive, so the component is never enabled when the object
    // wakes it.
    probe.SetEnabled(false);
    a.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Awake"}));
    probe.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, SetActiveTogglesDisableOnlyWhatWasEnabledAndNeverRepeatAwakeOrStart) {
    GameObject& a = GameObject::Create("A");
    Add(a, "on");
    // Added to an active object, so it was enabled for a moment; the Take() below drops those
    // lines.
    Add(a, "off").SetEnabled(false);
    Frame();
    Take();
    a.SetActive(false);
    EXPECT_EQ(Take(), (Log{"on.OnDisable"}));
    Frame();
    EXPECT_TRUE(Take().empty()) << "no Update or LateUpdate while inactive";
    a.SetActive(true);
    // The second call changes nothing and must not bring another OnEnable.
    a.SetActive(true);
    EXPECT_EQ(Take(), (Log{"on.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"on.Update", "on.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectDeactivatedBeforeItsFirstFrameStartsOnlyWhenActiveAgain) {
    GameObject& a = GameObject::Create("A");
    Add(a, "a");
    // Awake and OnEnable have already run, but Start was still waiting for the first frame. It
    // stays owed and comes once the object is active again.
    a.SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    a.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, UpdatesFollowTheOrderComponentsWereEnabled) {
    GameObject& a = GameObject::Create("A");
    Probe& first = Add(a, "1");
    Add(a, "2");
    Add(GameObject::Create("B"), "3");
    Frame();
    Take();
    // Enabling again puts the component at the end of the line, so the order goes from 1, 2, 3 to
    // 2, 3, 1 in both passes.
    first.SetEnabled(false);
    first.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"1.OnDisable", "1.OnEnable", "2.Update", "3.Update", "1.Update", "2.LateUpdate",
                           "3.LateUpdate", "1.LateUpdate"}));
}

// Components with only one of the two passes, or neither, between full ones.
class OnePass : public engine::Component {
public:
    // The flag picks the one pass that writes to the log. The log is only pointed to, so it has to
    // outlive the component.
    OnePass(std::string tag, bool late, Log& log) : tag_(std::move(tag)), late_(late), log_(&log) {}

protected:
    void Update() override {
        if (!late_)
            log_->push_back(tag_ + ".Update");
        else
            Component::Update();
    }
    void LateUpdate() override {
        if (late_)
            log_->push_back(tag_ + ".LateUpdate");
        else
            Component::LateUpdate();
    }

private:
    std::string tag_;
    bool late_;
    Log* log_;
};

TEST_F(Lifecycle, ComponentsWithoutAPassOfTheirOwnLeaveItAndTheOthersKeepTheirOrder) {
    GameObject& a = GameObject::Create("A");
    Probe& first = Add(a, "1");
    a.AddComponent<OnePass>("U", false, log);
    auto& idle = a.AddComponent<engine::Component>();
    a.AddComponent<OnePass>("L", true, log);
    Add(a, "2");
    // Several frames give the components time to drop out of the passes they do not have before
    // the order is checked.
    for (int i = 0; i < 3; ++i)
        Frame();
    Take();
    first.SetEnabled(false);
    // Toggled together with "1", so a component without any pass also moves in the order while
    // leaving no line of its own.
    idle.SetEnabled(false);
    first.SetEnabled(true);
    idle.SetEnabled(true);
    // Two frames, so the expected list holds the same sequence twice: the order has to last.
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Log{"1.OnDisable", "1.OnEnable", "U.Update", "2.Update", "1.Update", "L.LateUpdate",
                           "2.LateUpdate", "1.LateUpdate", "U.Update", "2.Update", "1.Update", "L.LateUpdate",
                           "2.LateUpdate", "1.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringAnotherUpdateStopsAtOnceAndTearsDownAtEndOfFrame) {
    GameObject& killer = GameObject::Create("Killer");
    GameObject& victim = GameObject::Create("Victim");
    GameObject& victimChild = GameObject::Create("VictimChild", &victim);
    Probe& k = Add(killer, "killer");
    Add(victim, "victim");
    Add(victimChild, "child");
    // Weak references show when the memory really goes without keeping the objects alive
    // themselves.
    engine::GameObjectRef victimRef = victim.weak_from_this();
    engine::ComponentRef<Probe> childProbeRef = engine::RefTo(*victimChild.GetComponent<Probe>());
    Frame();
    Take();
    bool aliveDuringFrame = false;
    k.onUpdate = [&] {
        Destroy(victim);
        // Destroyed and gone are two things: the object is already marked, but still exists until
        // the frame ends.
        aliveDuringFrame = !victimRef.expired() && victim.destroyed();
    };
    k.onLateUpdate = [&] { aliveDuringFrame = aliveDuringFrame && !victimRef.expired(); };
    Frame();
    EXPECT_TRUE(aliveDuringFrame) << "the object stays until the end of the frame";
    // The victim gets no Update or LateUpdate after the call. Its whole tree is disabled first,
    // and only then does OnDestroy run, parent before child.
    EXPECT_EQ(Take(), (Log{"killer.Update", "killer.LateUpdate", "victim.OnDisable", "child.OnDisable",
                           "victim.OnDestroy", "child.OnDestroy"}));
    EXPECT_TRUE(victimRef.expired());
    EXPECT_TRUE(childProbeRef.expired());
    // The hooks use references to the destroyed object, so they must be removed before another
    // frame runs.
    k.onUpdate = nullptr;
    k.onLateUpdate = nullptr;
    Frame();
    EXPECT_EQ(Take(), (Log{"killer.Update", "killer.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingItselfInItsOwnUpdateIsSafe) {
    GameObject& a = GameObject::Create("A");
    Probe& p = Add(a, "a");
    // The Update in progress finishes, LateUpdate is skipped, and the teardown waits until "b" has
    // had its own LateUpdate.
    p.onUpdate = [&] { Destroy(a); };
    Add(GameObject::Create("B"), "b");
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                           "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject& a = GameObject::Create("A");
    Probe& gone = Add(a, "gone");
    Add(a, "stays");
    Frame();
    Take();
    Destroy(gone);
    // The lookups skip the component at once, while its OnDisable and OnDestroy come only at the
    // end of the frame.
    EXPECT_EQ(a.GetComponent<Probe>(), a.GetComponents<Probe>().front());
    EXPECT_EQ(a.GetComponents<Probe>().size(), 1u) << "a destroyed component is no longer found";
    Frame();
    EXPECT_EQ(Take(), (Log{"stays.Update", "stays.LateUpdate", "gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_EQ(a.components().size(), 1u);
}

// OnDestroy is the counterpart of Awake, so a component that never woke goes without a callback.
TEST_F(Lifecycle, NeverAwokenComponentsGetNoOnDestroy) {
    GameObject& a = GameObject::Create("A");
    a.SetActive(false);
    Add(a, "sleeper");
    Destroy(a);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ComponentsAddedDuringAFrameStartNextFrame) {
    GameObject& a = GameObject::Create("A");
    Probe& p = Add(a, "a");
    p.recordUpdates = false;
    Frame();
    Take();
    p.onUpdate = [&] {
        // Adds the second component only once; without the check every frame would add another.
        if (a.GetComponents<Probe>().size() == 1)
            Add(a, "late");
    };
    Frame();
    EXPECT_EQ(Take(), (Log{"late.Awake", "late.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheOthersStillRun) {
    engine::LogCapture capture;
    GameObject& a = GameObject::Create("Thrower");
    // The probe writes its line before it calls the hook, so "a.Update" is in the log although the
    // hook throws. The failure costs the component only the rest of that call: its LateUpdate
    // still runs.
    Add(a, "a").onUpdate = [] { throw std::runtime_error("boom"); };
    Add(GameObject::Create("B"), "b");
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                           "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_TRUE(capture.Contains("Update of a component on 'Thrower' failed: boom"));
}

TEST_F(Lifecycle, ApplicationEventsReachOnlyActiveEnabledComponents) {
    Add(GameObject::Create("A"), "a");
    GameObject& b = GameObject::Create("B");
    Add(b, "b");
    Add(GameObject::Create("C"), "c").SetEnabled(false);
    b.SetActive(false);
    // Drops the lines of the set-up, so only the application events are compared.
    Take();
    engine.SendFocus(false);
    engine.SendPause(true);
    engine.SendQuit();
    EXPECT_EQ(Take(), (Log{"a.Unfocus", "a.Pause", "a.Quit"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    GameObject& a = GameObject::Create("A");
    Add(a, "a");
    Take();
    // Nothing is switched off on the object itself; its place under an inactive parent is enough
    // to disable it.
    a.SetParent(&hidden);
    EXPECT_EQ(Take(), (Log{"a.OnDisable"}));
    a.SetParent(nullptr);
    EXPECT_EQ(Take(), (Log{"a.OnEnable"}));
}

TEST_F(Lifecycle, DestroyingTheEngineTearsEverythingDown) {
    // The newer engine becomes the current one, so the object created next belongs to it and goes
    // down with it, although its probe writes to the fixture's log.
    auto other = std::make_unique<Engine>(TestConfig());
    Add(GameObject::Create("A"), "a");
    other.reset();
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(&Engine::Current(), &engine) << "the earlier engine is current again";
}

TEST(Engines, TwoInSequenceEachRunTheirOwnObjects) {
    for (int round = 0; round < 2; ++round) {
        // Declared before the engine, so it is still there when the engine is torn down at the end
        // of the round.
        Log log;
        Engine engine(TestConfig());
        GameObject::Create("A").AddComponent<Probe>("a", log);
        engine.Frame(0.1f);
        EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"})) << round;
        // Each engine counts its own frames, so the second round shows 1 as well.
        EXPECT_EQ(engine.time().frameCount(), 1u);
    }
    EXPECT_FALSE(Engine::HasCurrent());
}

TEST(Engines, DestroyedOutOfOrderTheNewestLiveOneIsCurrent) {
    auto first = std::make_unique<Engine>(TestConfig());
    auto second = std::make_unique<Engine>(TestConfig());
    EXPECT_EQ(&Engine::Current(), second.get());
    // Taking away an older engine does not change which one is current.
    first.reset();
    EXPECT_EQ(&Engine::Current(), second.get());
    second.reset();
    EXPECT_FALSE(Engine::HasCurrent());
    EXPECT_THROW(Engine::Current(), std::logic_error);
}

TEST_F(Lifecycle, AFailingServiceStepOrANestedFrameDoesNotStopTheFrame) {
    engine::LogCapture capture;
    // The inner call must not run a frame: "a.Update" appears once and the frame count stays at 1,
    // while the outer frame goes on to LateUpdate.
    Add(GameObject::Create("A"), "a").onUpdate = [&] { engine.Frame(1.0f); };
    // Fails while the frame hands over posted work, outside any component, and must not keep the
    // components from running.
    engine.dispatcher().Post([] { throw std::runtime_error("lost connection"); });
    Frame();
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    EXPECT_EQ(engine.time().frameCount(), 1u);
    EXPECT_TRUE(capture.Contains("the main-thread hand-overs failed: lost connection"));
    EXPECT_TRUE(capture.Contains("a frame cannot run inside another frame"));
}

}  // namespace
}  // namespace enginetest
