/*
 * Checks that animation clips pose a small object tree, play on game time and report their events.
 * The clip and prefab texts below are written as asset files and spawned once per test; each test
 * then drives the actor through one of its two players or by sampling, steps frames with Advance
 * and reads back the pose and the recorded calls. Both players write to the same transforms, so a
 * test starts just one of them. The last test needs no engine: it feeds broken clip texts to the
 * parser and looks for the failing place in the message.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/world/Animation.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/Animator.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/TextMesh.h"
#include "world_fixture.h"

namespace enginetest {
namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::Animator;
using engine::GameObject;

// Rise: the object climbs 2 units in 1 s while its body turns, grows and reddens and the flag fades;
// events at the start, the middle and the end. Spin: a loop of 0.5 s with an event at 0.25 s.
constexpr const char* kRise = R"({"length": 1, "curves": [
  {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
  {"path": "Body", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]},
  {"path": "Body", "property": "localScale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]}]},
  {"path": "Body", "property": "color", "keys": [{"time": 0, "value": "#FFFFFF"}, {"time": 1, "value": "#FF0000"}]},
  {"path": "Body/Flag", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}],
  "events": [{"time": 0.5, "function": "Mid"}, {"time": 0, "function": "Begin"}, {"time": 1, "function": "End"}]})";
constexpr const char* kSpin = R"({"length": 0.5, "loop": true, "curves": [
  {"path": "Body", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 360, 0]}]}],
  "events": [{"time": 0.25, "function": "Tick", "int": 3}]})";

// Both players start idle, one by playAutomatically false and the other by enabled false, so the
// pose stays as spawned until a test acts. The child names must match the curve paths in the
// clips: "Body" and "Body/Flag".
constexpr const char* kActor = R"({"name": "Actor", "components": [
    {"type": "Animation", "clips": ["Animations/Rise", "Animations/Spin"], "clip": "Spin", "playAutomatically": false},
    {"type": "Animator", "enabled": false, "defaultState": "Walk",
     "states": [{"name": "Walk", "clip": "Animations/Spin"}, {"name": "Attack", "clip": "Animations/Rise", "speed": 2}]},
    {"type": "EventRecorder"}],
  "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "materials": ["Materials/Skin"]}],
                "children": [{"name": "Flag", "components": [{"type": "TextMesh", "text": "!"}]}]}]})";

class Clips : public ::testing::Test, public WorldFixture {
protected:
    // Order matters: the recorder type is registered and the material and clip files are written
    // before Spawn reads a prefab that names them all.
    Clips() {
        engine.registry().Register<EventRecorder>("EventRecorder");
        Write("Materials/Skin.json", R"({"color": "#FFFFFF"})");
        Write("Animations/Rise.json", kRise);
        Write("Animations/Spin.json", kSpin);
        actor = &Spawn("Actor", kActor);
        body = actor->Find("Body");
        animation = actor->GetComponent<Animation>();
        animator = actor->GetComponent<Animator>();
        events = actor->GetComponent<EventRecorder>();
    }
    float height() const { return actor->transform().localPosition().y; }
    float yaw() const { return body->transform().localEulerAngles().y; }

    // Borrowed pointers into the spawned tree. After a test destroys the body this one must not be
    // followed; that test looks the child up by name instead.
    GameObject* actor = nullptr;
    GameObject* body = nullptr;
    Animation* animation = nullptr;
    Animator* animator = nullptr;
    EventRecorder* events = nullptr;
};

TEST_F(Clips, SamplingPutsEveryCurveOnItsObject) {
    struct Case {
        float time;
        float height, yaw, scale, green, flagAlpha;
    };
    // At 0.75 s the height is 2 * 0.75 = 1.5 and the yaw 270, while the scale is half way between
    // its keys at 0.5 and 1, so 1.5. Red stays at 1 from white to red, so green shows how far the
    // tint has come: 1 - 0.75 = 0.25.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {0.25f, 0.5f, 90.0f, 1.0f, 0.75f, 0.75f},  // the scale holds its first key until 0.5
        {0.75f, 1.5f, 270.0f, 1.5f, 0.25f, 0.25f},
        {1.0f, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f},  // 360 degrees is a full turn
        {3.0f, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f},  // past the end: the last pose
    };
    const AnimationClip* rise = animation->GetClip("Rise");
    ASSERT_TRUE(rise);
    EXPECT_FLOAT_EQ(rise->length, 1.0f);
    auto* renderer = body->GetComponent<engine::MeshRenderer>();
    // Taken before the first sample: once a clip has tinted the renderer, sharedMaterial() returns
    // the object's own copy, and the check at the end would look at the wrong material.
    const auto shared = renderer->sharedMaterial();
    for (const Case& c : cases) {
        rise->Sample(*actor, c.time);
        EXPECT_NEAR(height(), c.height, 1e-4f) << "at " << c.time;
        // A full turn may come back as 359.99 instead of 0. Shifting by half a degree around the
        // fmod folds it: 360.49 becomes 0.49, then -0.01, which is within the tolerance of 0.
        EXPECT_NEAR(std::fmod(yaw() + 0.5f, 360.0f) - 0.5f, c.yaw, 0.05f) << "at " << c.time;
        EXPECT_NEAR(body->transform().localScale().x, c.scale, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(renderer->colour().g, c.green, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(body->Find("Flag")->GetComponent<engine::TextMesh>()->color.a, c.flagAlpha, 1e-4f)
            << "at " << c.time;
    }
    EXPECT_EQ(shared->color, glm::vec4(1.0f)) << "a clip colours the object's own material copy";
}

TEST_F(Clips, APlayedClipRunsOnGameTimeAndCallsItsEventsOnce) {
    ASSERT_TRUE(animation->Play("Rise"));
    // 0.4 s at 2 units a second gives 0.8. The event at time 0 has to be called too, although
    // playback starts exactly on it.
    Advance(0.4f);
    EXPECT_NEAR(height(), 0.8f, 0.02f);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"Begin@0.00"}));
    // The clock reaches 1.2 s, past both remaining events. The file lists Mid before Begin, yet
    // the calls come in order of time, and the recorder notes the event's own time, not that of
    // the frame that reached it.
    Advance(0.8f);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"Begin@0.00", "Mid@0.50", "End@1.00"}));
    EXPECT_FALSE(animation->isPlaying()) << "a clip that does not loop stops at its end";
    EXPECT_FLOAT_EQ(height(), 2.0f) << "and holds its last pose";
    Advance(1.0f);
    EXPECT_EQ(events->calls.size(), 3u);
    EXPECT_FALSE(animation->Play("Jump")) << "no such clip";
}

TEST_F(Clips, ALoopWrapsAndCallsItsEventOnEveryRound) {
    animation->Play("Spin");
    // 1.3 s is two rounds of 0.5 s and 0.3 s of a third, so the normalized time ends at 0.3 / 0.5
    // = 0.6.
    Advance(1.3f);  // ticks at 0.25, 0.75 and 1.25
    EXPECT_EQ(events->calls, (std::vector<std::string>(3, "Tick@0.25")));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(animation->normalizedTime(), 0.6f, 0.03f);

    engine.time().SetTimeScale(0.0f);
    Advance(1.0f);
    EXPECT_EQ(events->calls.size(), 3u) << "scaled time: a paused game holds the clip";
}

TEST_F(Clips, SpeedScalesThePlaybackAndPlayingTheSameClipGoesOn) {
    animation->SetSpeed(0.5f);
    animation->Play("Rise");
    // 0.9 s at half speed is 0.45 s of the clip, hence a height of 0.9.
    Advance(0.9f);
    EXPECT_NEAR(height(), 0.9f, 0.03f) << "half speed";
    animation->Play("Rise");
    EXPECT_NEAR(height(), 0.9f, 0.03f) << "playing the clip that plays does not restart it";
    // Another 0.6 s of clip time makes 1.05, just past the end. Had the second Play restarted the
    // clip, the height would be 1.2 here.
    Advance(1.2f);
    EXPECT_FLOAT_EQ(height(), 2.0f);
    EXPECT_EQ(events->calls.back(), "End@1.00");

    // No frame runs between Play and the check, so Play itself has to put the first pose.
    animation->Play("Rise");
    EXPECT_FLOAT_EQ(height(), 0.0f) << "a finished clip plays again from the start";
    animation->Stop();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(height(), 0.0f) << "stopped";

    // The time given is clip time: the speed of 0.5 set above does not scale it, and 0.25 s gives
    // a height of 0.5.
    ASSERT_TRUE(animation->Sample("Rise", 0.25f));
    EXPECT_NEAR(height(), 0.5f, 1e-4f) << "sampling puts the pose at once";
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(Clips, ACurveWhoseObjectIsDestroyedIsSkippedAndTheRestPlaysOn) {
    animation->Play("Rise");
    // 0.2 s before and 0.3 s after the destruction make 0.5 s, so the root should be at height 1.
    // The other four curves lose their target, the flag's one because it goes with its parent.
    Advance(0.2f);
    engine::Destroy(*body);
    Advance(0.3f);  // the body is gone at the end of the first of these frames
    EXPECT_NEAR(height(), 1.0f, 0.03f) << "the root's own curve goes on";
    EXPECT_EQ(actor->Find("Body"), nullptr);
}

TEST_F(Clips, AnAnimatorPlaysNamedStatesAndHandsTheirEventsToTheObject) {
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentState(), "Walk") << "enabling starts the default state";
    Advance(0.3f);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"Tick@0.25"}));

    // The attack's middle event sends the actor walking again; the attack's later events never come.
    events->onEvent = [&](const engine::AnimationEvent& e) {
        // The state changes from inside the animator's own event call. The recorder stores the
        // call before it runs onEvent, so Mid is still in the list.
        if (e.functionName == "Mid")
            animator->Play("Walk");
    };
    ASSERT_TRUE(animator->Play("Attack"));
    EXPECT_FLOAT_EQ(height(), 0.0f) << "a new state starts from its beginning";
    // 0.2 s at speed 2 is 0.4 s of the clip, a height of 0.8.
    Advance(0.2f);
    EXPECT_NEAR(height(), 0.8f, 0.05f) << "the state's speed of 2";
    // Now 0.3 s have passed, which is 0.6 s of the clip, so Mid at 0.5 has been reached. The new
    // walk is at most a few frames old, too young for another Tick.
    Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_EQ(events->calls, (std::vector<std::string>{"Tick@0.25", "Begin@0.00", "Mid@0.50"}));

    // The handler is still set: if starting at 0.75 called the skipped Mid, the walk would take
    // over and the normalized time below would not stay at 0.75.
    animator->Play("Attack", 0.75f);
    EXPECT_NEAR(height(), 1.5f, 1e-4f) << "a normalized start time puts that pose at once";
    animator->speed = 0.0f;
    Advance(0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-5f) << "speed 0 holds the sampled pose";
    EXPECT_FALSE(animator->Play("Fly"));

    actor->SetActive(false);
    actor->SetActive(true);
    EXPECT_EQ(animator->currentState(), "Walk") << "shown again, it starts over in the default state";
}

TEST(ClipFiles, WrongFilesSayWhereTheyAreWrong) {
    // Each text is paired with a piece its message must contain, mostly the path to the bad value
    // with indices from 0. In the third case the second key goes back from 1 to 0.5, so the path
    // ends in keys/1/time. An event after the end is reported at the length.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"curves": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]})", "/curves/0/property"},
        {R"({"curves": [{"property": "alpha", "keys": []}]})", "/curves/0/keys"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 0}]}]})",
         "/curves/0/keys/1/time"},
        {R"({"curves": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 1]}]}]})",
         "/curves/0/keys/0/value"},
        {R"({"length": 0.5, "events": [{"time": 1, "function": "Late"}]})", "/length"},
        {R"({"events": [{"time": 1}]})", "/events/0"},
        {R"({"loops": true})", "/loops"},
        {"not json", "JSON"},
    };
    for (const auto& [text, where] : cases) {
        // Only invalid_argument is caught; an exception of another type leaves the loop and fails
        // the test.
        try {
            AnimationClip::Parse(text, "Bad");
            ADD_FAILURE() << text << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << text << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace enginetest
