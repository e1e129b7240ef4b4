/*
 * Steps a tween service by hand and checks the values it writes, the callbacks it makes and the
 * state its handles report. Each step takes a scaled and an unscaled time, and a tween reads its
 * start value when it begins to move, not when it is made. Handles stay usable after their tween,
 * its object or the whole service has gone; they then report inactive and do nothing. Sequences
 * place tweens, pauses and callbacks on one timeline and are stepped like a single tween. Most
 * tests use a linear ease, so that expected positions follow directly from the elapsed time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "tween_matchers.h"

namespace engine {
namespace {

// A standalone service over objects of a live engine, stepped by hand.
class TweenTest : public testing::Test {
protected:
    // The object belongs to the engine, so the returned reference is good only until the object is
    // destroyed and a frame has removed it.
    Transform& MakeTransform(const glm::vec3& position = glm::vec3(0.0f)) {
        auto& object = GameObject::Create("tweened");
        object.transform().SetLocalPosition(position);
        return object.transform();
    }
    void Steps(int count, float dt) {
        for (int i = 0; i < count; ++i)
            tweens.Step(dt, dt);
    }

    // Declared first and so destroyed last: the service goes while the objects its tweens move
    // still exist. The service below is separate from the engine's own, so engine.Frame() removes
    // destroyed objects without advancing these tweens.
    Engine engine;
    TweenService tweens;
};

struct EaseCase {
    Ease ease;
    float half;  // position at half time, for a move from 0 to 10
};

TEST_F(TweenTest, EveryEaseEndsExactlyOnTheTarget) {
    // Half-time values are ten times the curve at 0.5, for example 1 - 0.5 * 0.5 = 0.75 for
    // OutQuad. OutBack is already past the target and InBack still behind the start.
    const EaseCase cases[] = {
        {Ease::Linear, 5.0f},      {Ease::OutQuad, 7.5f},    {Ease::InCubic, 1.25f},
        {Ease::OutBack, 10.8770f}, {Ease::InBack, -0.8770f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ease));
        Transform& t = MakeTransform();
        tweens.LocalMove(t, {10, 0, 0}, 1.0f).SetEase(c.ease);
        tweens.Step(0.5f, 0.5f);
        EXPECT_NEAR(t.localPosition().x, c.half, 1e-3f);
        tweens.Step(0.5f, 0.5f);
        // Compared exactly, unlike the value at half time: the last step must leave no rounding
        // error, whichever curve was used.
        EXPECT_EQ(t.localPosition(), glm::vec3(10, 0, 0));
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Transform& t = MakeTransform();
    tweens.LocalMoveY(t, 10.0f, 1.0f);
    tweens.Step(0.5f, 0.5f);
    // A linear move would be at 5 here.
    EXPECT_NEAR(t.localPosition().y, 7.5f, 1e-4f);
}

TEST_F(TweenTest, CompletesOnceThenKillsItself) {
    Transform& t = MakeTransform();
    int completions = 0;
    Tween tween = tweens.Scale(t, 2.0f, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Steps(2, 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.playing());
    // The third step of 0.1 in all reaches the end; the extra ones absorb rounding and show that
    // no second completion follows.
    Steps(5, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(tween.active());
    tween.Restart();  // a killed tween stays dead
    Steps(2, 0.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AxisMoveLeavesTheOtherAxesToOthers) {
    Transform& t = MakeTransform({1, 2, 3});
    tweens.LocalMoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Step(0.5f, 0.5f);
    // Keeps the tweened x and changes the rest, as other code might do between steps. A tween that
    // wrote the whole vector would undo this.
    t.SetLocalPosition({t.localPosition().x, 7, 8});
    tweens.Step(0.5f, 0.5f);
    EXPECT_EQ(t.localPosition(), glm::vec3(5, 7, 8));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    Transform& t = MakeTransform();
    tweens.LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Step(0.4f, 0.4f);
    t.SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
    tweens.Step(0.1f, 0.1f);
    EXPECT_EQ(t.localPosition().x, 4.0f);
    tweens.Step(0.5f, 0.5f);
    // Half of the way from 4 to 10. A start value taken when the tween was made would give 5.
    EXPECT_NEAR(t.localPosition().x, 7.0f, 1e-4f);
}

TEST_F(TweenTest, RelativeMoveAndRotationAddToTheStart) {
    Transform& t = MakeTransform({1, 1, 1});
    tweens.LocalMove(t, {300, 0, 0}, 1.0f).SetRelative();
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    t.SetLocalRotation(quarter);
    // Both tweens take their start in the step below, so the quarter turn set just above is the
    // base and the end is a half turn.
    tweens.LocalRotate(t, quarter, 1.0f).SetRelative();
    tweens.Step(1.0f, 1.0f);
    EXPECT_EQ(t.localPosition(), glm::vec3(301, 1, 1));
    const glm::quat half = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // matters.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), half)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, WorldMoveAndRotationWorkUnderAMovedParent) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    auto& child = GameObject::Create("child", &parent);
    tweens.Move(child.transform(), {0, 5, 0}, 1.0f);
    const glm::quat target = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    tweens.Rotate(child.transform(), target, 1.0f);
    tweens.Step(1.0f, 1.0f);
    EXPECT_THAT(child.transform().position(), Near(glm::vec3(0, 5, 0)));
    // The parent stands at x = 10, so the world target x = 0 is -10 in local terms.
    EXPECT_THAT(child.transform().localPosition(), Near(glm::vec3(-10, 5, 0)));
    EXPECT_NEAR(std::abs(glm::dot(child.transform().rotation(), target)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, ValueTweensGoThroughGetterAndSetter) {
    float alpha = 1.0f;
    glm::vec4 colour(1, 1, 1, 1);
    // The lambdas refer to locals of this test, so the service must not step these tweens after
    // the test body ends.
    tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1, 0, 0, 1), 0.5f)
        .SetEase(Ease::Linear);
    tweens.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    // Each component is blended by itself: green and blue are halfway to 0, while red and alpha
    // have equal ends and stay at 1.
    EXPECT_EQ(colour, glm::vec4(1, 0.5f, 0.5f, 1));
    tweens.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_EQ(colour, glm::vec4(1, 0, 0, 1));
}

TEST_F(TweenTest, PausePlayRestartAndKill) {
    Transform& t = MakeTransform();
    int completions = 0;
    Tween tween = tweens.LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] {
        ++completions;
    });
    Steps(4, 0.1f);  // 0.2 delay + 0.2
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);

    tween.Pause();
    EXPECT_FALSE(tween.playing());
    // Time that passes during a pause is lost to the tween, so the next step after Play() goes
    // from 2 to 3.
    Steps(3, 0.1f);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    tween.Play();
    Steps(1, 0.1f);
    EXPECT_NEAR(t.localPosition().x, 3.0f, 1e-4f);

    tween.Restart();  // back to the start value at once, then the delay again
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-4f);
    Steps(2, 0.1f);
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-4f);
    // The third step after the restart is the first one past the 0.2 delay, so it moves by a tenth
    // of the way.
    Steps(1, 0.1f);
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f);

    tween.Kill();
    EXPECT_FALSE(tween.active());
    Steps(20, 0.1f);
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    Transform& t = MakeTransform();
    int completions = 0;
    Tween tween = tweens.LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    // Called before any step, so the tween has not even taken its start value yet; the end is
    // still written and the callback made within the call.
    tween.Complete();
    EXPECT_EQ(t.localPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.active());
    Steps(2, 0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KeptTweenCompletesOnceAndCanBeRestarted) {
    Transform& t = MakeTransform();
    int completions = 0;
    Tween tween = tweens.LocalMoveX(t, 10.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    // Twice the duration, to show that a kept tween rests at its end instead of completing again.
    Steps(10, 0.1f);
    EXPECT_TRUE(tween.complete());
    EXPECT_EQ(completions, 1);
    tween.Restart();
    // The start value is written by Restart() itself, before any step.
    EXPECT_EQ(t.localPosition().x, 0.0f);
    Steps(10, 0.1f);
    EXPECT_EQ(completions, 2);
}

// Completing a kept tween that has already ended leaves it at its end and calls nothing again.
TEST_F(TweenTest, CompletingAKeptTweenThatEndedDoesNotCallBackAgain) {
    Transform& t = MakeTransform();
    int completions = 0;
    Tween tween = tweens.LocalMoveX(t, 10.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Steps(10, 0.1f);
    ASSERT_TRUE(tween.complete());
    ASSERT_EQ(completions, 1);
    tween.Complete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localPosition().x, 10.0f);
    // The tween is still held by the service, so later steps must not complete it again either.
    Steps(5, 0.1f);
    EXPECT_EQ(completions, 1);
}

// A tween of several restarting loops jumps back to its start for each loop and ends on its end
// value, with one completion after the last loop.
TEST_F(TweenTest, RestartingLoopsEndOnTheEndValue) {
    for (int loops : {2, 3}) {
        SCOPED_TRACE(loops);
        Transform& t = MakeTransform();
        int completions = 0;
        tweens.LocalMoveX(t, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(loops, LoopType::Restart)
            .OnComplete([&] { ++completions; });
        // One step crosses the loop boundary: the first second ends loop one, and the remaining
        // 0.25 must carry over into loop two.
        tweens.Step(1.25f, 1.25f);
        EXPECT_NEAR(t.localPosition().x, 2.5f, 1e-4f);  // a quarter into the second loop
        // These steps add up to as many seconds as there are loops, which is more than the time
        // left, so any extra completion would show.
        for (int i = 0; i < 4 * loops; ++i)
            tweens.Step(0.25f, 0.25f);
        EXPECT_EQ(t.localPosition().x, 10.0f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, TimeScalesMultiply) {
    Transform& a = MakeTransform();
    Transform& b = MakeTransform();
    Transform& c = MakeTransform();
    // The tween's own scale multiplies the step: 0.25 s at double speed is half the move, and at
    // half speed an eighth, so 1.25.
    tweens.LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    Tween slow = tweens.LocalMoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(0.5f);
    tweens.LocalMoveX(c, 10.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    tweens.Step(0.25f, 0.25f);
    EXPECT_NEAR(a.localPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(b.localPosition().x, 1.25f, 1e-4f);
    EXPECT_FLOAT_EQ(slow.timeScale(), 0.5f);
    tweens.Step(0.0f, 0.25f);  // the game's time scale is 0: only the unscaled tween moves
    EXPECT_NEAR(a.localPosition().x, 5.0f, 1e-4f);
    // 0.25 s from each of the two steps, taken from the unscaled time.
    EXPECT_NEAR(c.localPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
    Transform& t = MakeTransform();
    int completions = 0;
    // Two loops of one second: forward to 10 and back to 0. The move therefore ends where it
    // began, and the completion comes after the way back, not at the turn.
    tweens.LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    tweens.Step(0.5f, 0.5f);
    EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f);
    tweens.Step(0.75f, 0.75f);
    EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-4f);  // on the way back
    EXPECT_EQ(completions, 0);
    tweens.Step(0.75f, 0.75f);
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-4f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsKilledWithoutCallbacks) {
    Transform& t = MakeTransform();
    float value = 0.0f;
    int completions = 0;
    Tween move = tweens.LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    // A value tween knows only its getter and setter, so SetTarget() ties its life to the object.
    Tween fade = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                     .SetTarget(t.gameObject())
                     .OnComplete([&] { ++completions; });
    tweens.Step(0.5f, 0.5f);
    const float reached = value;
    Destroy(t.gameObject());
    // The object is marked as destroyed but not yet removed, and the tweens must already stop at
    // this point.
    tweens.Step(0.5f, 0.5f);
    EXPECT_FALSE(move.active());
    EXPECT_FALSE(fade.active());
    EXPECT_EQ(value, reached);
    engine.Frame(0.0f);  // the object is removed; nothing may touch it any more
    tweens.Step(0.5f, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CompletingATweenOfARemovedObjectTouchesNothing) {
    // The handle outlives the object (a manager keeps it); Complete must not write through the
    // transform, which is gone with its object.
    Transform& t = MakeTransform();
    int completions = 0;
    Tween move = tweens.LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    // Still inside its delay when the object goes, so both cases are covered: a tween that has
    // begun to move and one that has not.
    Tween later = tweens.LocalMoveX(t, 5.0f, 1.0f).SetDelay(2.0f);
    tweens.Step(0.25f, 0.25f);
    Destroy(t.gameObject());
    engine.Frame(0.0f);  // removed
    move.Complete();
    later.Complete();
    EXPECT_FALSE(move.active());
    EXPECT_FALSE(later.active());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbacksMayKillOrCreateTweensWhileTheServiceSteps) {
    Transform& t = MakeTransform();
    Tween first, second;
    int created = 0;
    // The lambda holds the handles by reference, so they are declared beforehand and have their
    // values by the time the callback runs in a step.
    first = tweens.LocalMoveX(t, 1.0f, 0.1f).OnComplete([&] {
        first.Kill();   // itself, from its own callback
        second.Kill();  // another one, before its turn
        tweens.LocalMoveY(t, 1.0f, 0.1f).OnComplete([&] { ++created; });
    });
    second = tweens.LocalMoveZ(t, 1.0f, 0.1f);
    tweens.Step(0.2f, 0.2f);
    // Tweens run in the order they were made, so the second is killed before it can move z. The
    // tween made in the callback waits for the next step, which leaves y at 0.
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(second.active());
    tweens.Step(0.2f, 0.2f);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 1, 0));
}

TEST_F(TweenTest, OldHandleDoesNotReachTheTweenThatReusesItsSlot) {
    Transform& t = MakeTransform();
    Tween old = tweens.LocalMoveX(t, 1.0f, 0.1f);
    old.Kill();
    tweens.Step(0.0f, 0.0f);  // frees the slot
    Tween fresh = tweens.LocalMoveY(t, 1.0f, 1.0f);
    // If a handle held only the slot number, this would pause the new tween.
    old.Pause();
    EXPECT_FALSE(old.active());
    EXPECT_TRUE(fresh.playing());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenStillEnds) {
    LogCapture capture;
    Transform& t = MakeTransform();
    Tween tween = tweens.LocalMoveX(t, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("bad end"); });
    tweens.Step(0.2f, 0.2f);
    // The exception must not leave the step, and the tween must still be removed; otherwise it
    // would complete and throw again in the next step.
    EXPECT_FALSE(tween.active());
    EXPECT_TRUE(capture.Contains("bad end"));
}

TEST_F(TweenTest, EngineStepsItsTweensAfterLateUpdate) {
    Transform& t = MakeTransform();
    // Uses the engine's own service, which Frame() steps, and not the one of the fixture.
    engine.tweens().LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    engine.Frame(0.5f);
    EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f);
    engine.time().SetTimeScale(0.0f);
    engine.Frame(0.5f);
    EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, HandlesOutlivingTheServiceAreHarmless) {
    Tween tween;
    {
        TweenService local;
        // The local service ends with this block while the handle lives on, so the handle has to
        // notice that its service is gone before it looks anything up.
        tween = local.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(tween.active());
    }
    EXPECT_FALSE(tween.active());
    tween.Kill();
}

// --- sequences ------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlaysAppendedJoinedAndInsertedPartsOnItsTimeline) {
    Transform& t = MakeTransform();
    std::vector<std::string> events;
    // The returned callback copies the text but refers to the event list, so it outlives the call
    // that made it as long as the list exists.
    auto note = [&](std::string what) { return [&events, what] { events.push_back(what); }; };
    Sequence seq = tweens.CreateSequence();
    // The timeline: x runs from 0 to 1 and the joined scale from 0 to 0.5, the interval from 1 to
    // 1.5, the callback comes at 1.5, and y waits until 2 and ends at 3. Inserting at 0.25 does
    // not move the parts already placed.
    seq.Append(tweens.LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(note("x")))
        .Join(tweens.Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("scale")))
        .AppendInterval(0.5f)
        .AppendCallback(note("callback"))
        .Append(tweens.LocalMoveY(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(note("y")))
        .InsertCallback(0.25f, note("early"));
    seq.OnComplete(note("sequence"));
    EXPECT_FLOAT_EQ(seq.length(), 3.0f);

    tweens.Step(0.5f, 0.5f);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 3.0f, 1e-4f);
    tweens.Step(0.5f, 0.5f);  // 1.0
    // The scale ends at 0.5, yet is reported before the callback at 0.25: both fell within the
    // first step, where end times do not decide the order.
    EXPECT_EQ(events, (std::vector<std::string>{"scale", "early", "x"}));
    tweens.Step(0.5f, 0.5f);  // 1.5: the interval ends, the callback runs
    EXPECT_EQ(events.back(), "callback");
    tweens.Step(0.5f, 0.5f);  // 2.0: still the y tween's own delay
    EXPECT_EQ(t.localPosition().y, 0.0f);
    tweens.Step(0.5f, 0.5f);  // 2.5
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-4f);
    tweens.Step(0.5f, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"scale", "early", "x", "callback", "y", "sequence"}));
    EXPECT_FALSE(seq.active());
}

TEST_F(TweenTest, SequenceCapturesEachStepsStartWhenItIsReached) {
    Transform& heli = MakeTransform({0, 0, 0});
    Sequence seq = tweens.CreateSequence();
    // The callback shifts z by 1 between the two moves. The relative move must start from that
    // changed place: 10 + 300 gives 310, with y = 5 and z = 1 kept.
    seq.Append(tweens.LocalMove(heli, {10, 5, 0}, 1.0f))
        .AppendCallback([&] { heli.SetLocalPosition(heli.localPosition() + glm::vec3(0, 0, 1)); })
        .Append(tweens.LocalMove(heli, {300, 0, 0}, 1.0f).SetRelative());
    tweens.Step(1.0f, 1.0f);
    tweens.Step(1.0f, 1.0f);
    EXPECT_THAT(heli.localPosition(), Near(glm::vec3(310, 5, 1)));
}

TEST_F(TweenTest, InsertedTweenRunsAlongsideFromItsOwnTime) {
    Transform& t = MakeTransform();
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.5f, tweens.LocalMoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear));
    // The length is the latest end of any part: 0.5 + 1 for the inserted tween, against 1 for the
    // appended one.
    EXPECT_FLOAT_EQ(seq.length(), 1.5f);
    tweens.Step(0.5f, 0.5f);
    EXPECT_THAT(t.localPosition(), Near(glm::vec3(0.5f, 0, 0)));
    tweens.Step(0.5f, 0.5f);
    EXPECT_THAT(t.localPosition(), Near(glm::vec3(1, 0.5f, 0)));
}

TEST_F(TweenTest, OneLongFrameRunsEveryPartOfASequenceInOrder) {
    Transform& t = MakeTransform();
    std::vector<std::string> events;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveX(t, 1.0f, 0.1f).OnComplete([&] { events.push_back("a"); }))
        .AppendCallback([&] { events.push_back("b"); })
        .Append(tweens.LocalMoveY(t, 1.0f, 0.1f).OnComplete([&] { events.push_back("c"); }))
        .OnComplete([&] { events.push_back("done"); });
    // Far longer than the 0.2 s of the sequence, so every part starts and ends within a single
    // step and none may be skipped.
    tweens.Step(5.0f, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 1, 0));
}

TEST_F(TweenTest, RestartedSequenceRewindsItsPartsAndPlaysAgain) {
    Transform& t = MakeTransform();
    int callbacks = 0;
    Sequence seq = tweens.CreateSequence();
    // The timeline: pause to 0.5, x to 1.5, the callback, then y to 2.5. After 2 s, x is done and
    // y is halfway.
    seq.AppendInterval(0.5f)
        .Append(tweens.LocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(tweens.LocalMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear));
    seq.SetAutoKill(false);
    tweens.Step(2.0f, 2.0f);
    EXPECT_THAT(t.localPosition(), Near(glm::vec3(4, 2, 0)));
    seq.Restart();
    // Each part that has begun goes back to its own start value at once, x as well as y.
    EXPECT_THAT(t.localPosition(), Near(glm::vec3(0, 0, 0)));
    tweens.Step(1.0f, 1.0f);
    EXPECT_THAT(t.localPosition(), Near(glm::vec3(2, 0, 0)));
    tweens.Step(2.0f, 2.0f);
    EXPECT_THAT(t.localPosition(), Near(glm::vec3(4, 4, 0)));
    // Once in each run: at 1.5 s before the restart and again after it.
    EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenTest, SequencePauseAndKillCoverItsParts) {
    Transform& t = MakeTransform();
    Tween part = tweens.LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Sequence seq = tweens.CreateSequence();
    seq.Append(part);
    tweens.Step(0.25f, 0.25f);
    seq.Pause();
    // The part is no longer stepped on its own, so pausing the sequence holds it too.
    tweens.Step(0.25f, 0.25f);
    EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-4f);
    seq.Play();
    tweens.Step(0.25f, 0.25f);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
    seq.Kill();
    // The sequence owns its parts: killing it ends them, even for handles taken before they were
    // appended.
    EXPECT_FALSE(part.active());
    tweens.Step(0.25f, 0.25f);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, StartedTweenCannotJoinASequence) {
    LogCapture capture;
    Transform& t = MakeTransform();
    Tween running = tweens.LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Step(0.5f, 0.5f);
    Sequence seq = tweens.CreateSequence();
    seq.Append(running);
    // The refused tween adds nothing to the timeline and leaves one line in the log.
    EXPECT_FLOAT_EQ(seq.length(), 0.0f);
    EXPECT_EQ(capture.lines().size(), 1u);
    tweens.Step(0.25f, 0.25f);  // it goes on by itself
    // Advanced once per step and by its own clock: 0.5 + 0.25.
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, SequencePartOfADestroyedObjectIsSkippedAndTheRestGoesOn) {
    Transform& doomed = MakeTransform();
    Transform& kept = MakeTransform();
    bool done = false;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveX(doomed, 1.0f, 1.0f))
        .Append(tweens.LocalMoveX(kept, 1.0f, 1.0f))
        .OnComplete([&] { done = true; });
    tweens.Step(0.5f, 0.5f);
    // Destroyed halfway through its part and then removed by the frame, so the sequence must go on
    // without touching the transform.
    Destroy(doomed.gameObject());
    engine.Frame(0.0f);
    // Covers the rest of the timeline in one step: the lost part keeps its place up to 1 s, and
    // the second move runs from 1 to 2 s.
    tweens.Step(2.0f, 2.0f);
    EXPECT_EQ(kept.localPosition().x, 1.0f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
