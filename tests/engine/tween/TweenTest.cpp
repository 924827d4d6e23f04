// The tween service: moves, pulses, delays, loops, the replace/drop rule, removal and
// scaled time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;

namespace glm {
// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// vec3; elsewhere a failed check would not print readable coordinates.
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace {
// Tolerance per component for values reached by adding up many float steps. Where a tween has
// ended, the tests mostly compare with EXPECT_EQ instead, because the end value must be exact.
constexpr float kEps = 1e-4f;
constexpr TweenSettings kLinear{.ease = Ease::Linear};

// All three components must differ by less than kEps. A NaN component fails, since it does not
// compare as less than anything.
MATCHER_P(Near, v, "") { return glm::all(glm::lessThan(glm::abs(arg - v), glm::vec3(kEps))); }

// The references point into the runtime, so rt must stay declared before them: members are
// initialised in declaration order. Most tests step the tween service directly with advance();
// those about scaled time and removal go through rt->frame().
struct Tweens : ::testing::Test {
    std::unique_ptr<Runtime> rt = test::serviceRuntime();
    Tween& tw = rt->tween();
    SceneObject& obj = rt->scene().createObject("Obj");
    // Advances in steps of dt until `seconds` have passed.
    void run(float seconds, float dt = 0.01f) {
        // The small margin stops float rounding in t from adding one step too many: run(0.5f)
        // makes 50 steps of 0.01. A time that is no multiple of dt is rounded up to whole steps.
        for (float t = 0; t < seconds - 1e-5f; t += dt) tw.advance(dt);
    }
    glm::vec3 pos() const { return obj.transform().position(); }
    glm::vec3 scale() const { return obj.transform().localScale(); }
};
}  // namespace

TEST_F(Tweens, AMoveReachesItsTargetExactlyAndThenEnds) {
    tw.move(obj, {10, 20, 30}, 1.0f, kLinear);
    run(0.5f);
    EXPECT_THAT(pos(), Near(glm::vec3(5, 10, 15)));
    EXPECT_TRUE(tw.isMoving(obj));
    // Brings the total to 1.03 s, safely past the duration of 1 s whatever the rounding of the
    // steps, so the move must have ended on the exact target.
    run(0.53f);
    EXPECT_EQ(pos(), glm::vec3(10, 20, 30));
    EXPECT_FALSE(tw.isMoving(obj));
    EXPECT_EQ(tw.runningCount(), 0u);
}

TEST_F(Tweens, MoveXYLeavesZAsItIsAtEachStep) {
    obj.transform().setPosition({0, 0, 7});
    tw.moveXY(obj, {4, -4}, 1.0f, kLinear);
    run(0.5f);
    // x and y are written back as they are, so only z changes. A tween that remembered z from its
    // start would bring back 7.
    obj.transform().setPosition({pos().x, pos().y, 9});  // someone else moves z meanwhile
    run(0.6f);
    EXPECT_EQ(pos(), glm::vec3(4, -4, 9));
}

TEST_F(Tweens, MovesAreInWorldSpace) {
    SceneObject& parent = rt->scene().createObject("Parent");
    parent.transform().setPosition({100, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    obj.transform().setParent(&parent, false);
    // Under a parent at x = 100 with scale 2, the world position (1, 2, 3) is the local position
    // (-49.5, 1, 1.5). Writing the target as a local position would put the object at (102, 4, 6)
    // instead.
    tw.move(obj, {1, 2, 3}, 0.2f);
    run(0.3f);
    EXPECT_THAT(pos(), Near(glm::vec3(1, 2, 3)));
}

TEST_F(Tweens, ADelayHoldsTheStartAndTheStartPointIsTakenWhenItEnds) {
    tw.move(obj, {10, 0, 0}, 1.0f, {.ease = Ease::Linear, .delaySeconds = 0.5f});
    run(0.4f);
    EXPECT_EQ(pos(), glm::vec3(0));
    obj.transform().setPosition({4, 0, 0});  // moved during the delay: the tween starts here
    tw.advance(0.1f);                        // the delay ends exactly
    // Half of the way from 4 to 10 is 4 + 6 * 0.5 = 7. A start point taken at the time of the call
    // would give 5.
    tw.advance(0.5f);
    EXPECT_THAT(pos(), Near(glm::vec3(7, 0, 0)));
}

TEST_F(Tweens, TheRestOfTheFrameThatEndsADelayAlreadyMoves) {
    tw.move(obj, {10, 0, 0}, 1.0f, {.ease = Ease::Linear, .delaySeconds = 0.5f});
    // One step covers both parts: 0.5 s uses up the delay and the other 0.25 s moves the object by
    // 10 * 0.25 = 2.5.
    tw.advance(0.75f);
    EXPECT_THAT(pos(), Near(glm::vec3(2.5f, 0, 0)));
}

TEST_F(Tweens, ADifferentMoveReplacesTheRunningOneFromWhereTheObjectIs) {
    // The heads-up coin: fly to the icon, and 0.2 s later fly back in 0.1 s.
    obj.transform().setPosition({0, 0, 0});
    EXPECT_TRUE(tw.move(obj, {60, 30, 0}, 0.6f, kLinear));
    // 0.2 s of 0.6 s is a third of the way, hence (20, 10, 0).
    run(0.2f);
    const glm::vec3 midway = pos();
    EXPECT_THAT(midway, Near(glm::vec3(20, 10, 0)));
    EXPECT_TRUE(tw.move(obj, {0, 0, 0}, 0.1f, kLinear));
    EXPECT_EQ(tw.runningCount(), 1u);
    // Half of the 0.1 s return trip, which starts at midway and not at the first target, so half
    // of midway is left.
    run(0.05f);
    EXPECT_THAT(pos(), Near(midway * 0.5f));
    // Runs beyond the 0.6 s of the first move, which would show as (60, 30, 0) if it were still
    // alive.
    run(1.0f);
    EXPECT_EQ(pos(), glm::vec3(0));  // the first move never comes back
}

TEST_F(Tweens, AMoveStillWaitingOutItsDelayIsReplacedToo) {
    tw.move(obj, {10, 0, 0}, 1.0f, {.delaySeconds = 5.0f});
    tw.move(obj, {0, 3, 0}, 0.1f);
    // 6 s is the delay plus the duration of the first move, so a move still waiting in the
    // background would have pulled the object to (10, 0, 0) by now.
    run(6.0f);
    EXPECT_EQ(pos(), glm::vec3(0, 3, 0));
}

TEST_F(Tweens, AnIdenticalRequestIsDroppedAndDoesNotRestart) {
    const TweenSettings spring{.ease = Ease::Spring, .delaySeconds = 0.6f};
    EXPECT_TRUE(tw.moveXY(obj, {5, 5}, 2.0f, spring));
    run(1.0f);
    EXPECT_FALSE(tw.moveXY(obj, {5, 5}, 2.0f, spring));
    // 2.7 s have passed in total, just over the schedule of 2.6 s. A restart by the second call at
    // 1.0 s would not end before 3.6 s.
    run(1.7f);  // past the original schedule (0.6 s delay + 2 s), well before a restart's
    EXPECT_FALSE(tw.isMoving(obj));
    EXPECT_EQ(pos(), glm::vec3(5, 5, 0));
    // Once finished, the same request is new again.
    EXPECT_TRUE(tw.moveXY(obj, {5, 5}, 2.0f, spring));
}

TEST_F(Tweens, RequestsThatDifferInAnyPartAreNotIdentical) {
    const TweenSettings base{.ease = Ease::Spring, .delaySeconds = 0.6f};
    struct Case {
        const char* what;
        glm::vec2 target;
        float seconds;
        TweenSettings settings;
    };
    // Each case differs from base in a single part, so a comparison that overlooks that part drops
    // the request and fails under the name of the case.
    const Case cases[] = {
        {"target", {5, 6}, 2.0f, base},
        {"time", {5, 5}, 1.0f, base},
        {"curve", {5, 5}, 2.0f, {.ease = Ease::InQuad, .delaySeconds = 0.6f}},
        {"delay", {5, 5}, 2.0f, {.ease = Ease::Spring, .delaySeconds = 0.2f}},
        {"loop", {5, 5}, 2.0f, {.ease = Ease::Spring, .delaySeconds = 0.6f, .loop = TweenLoop::PingPong}},
    };
    for (const Case& c : cases) {
        // Without this, a case would be compared with the request of the previous case instead of
        // base.
        tw.clear();
        tw.moveXY(obj, {5, 5}, 2.0f, base);
        EXPECT_TRUE(tw.moveXY(obj, c.target, c.seconds, c.settings)) << c.what;
        // A count of one shows that the new move took the place of the old one and was not added
        // beside it.
        EXPECT_EQ(tw.runningCount(), 1u) << c.what;
    }
    tw.clear();
    tw.moveXY(obj, {5, 5}, 2.0f, base);
    // z is already 0, so both requests would take the same path; they still count as different
    // because one drives z and the other leaves it alone.
    EXPECT_TRUE(tw.move(obj, {5, 5, 0}, 2.0f, base)) << "x, y and z is another move than x and y";
}

TEST_F(Tweens, APulseGoesUpOneLegAndBackTheNext) {
    obj.transform().setLocalScale({1, 1, 1});
    tw.scalePulse(obj, {0.3f, 0.3f, 0}, 0.5f, kLinear);
    // The given time is one leg, not the whole pulse: 0.5 s up to 1 + 0.3, then another 0.5 s
    // back.
    run(0.5f);
    EXPECT_THAT(scale(), Near(glm::vec3(1.3f, 1.3f, 1)));
    run(0.25f);
    EXPECT_THAT(scale(), Near(glm::vec3(1.15f, 1.15f, 1)));
    // 1.05 s in total, past both legs. The rest scale must come back exactly, without a rounding
    // remainder.
    run(0.3f);
    EXPECT_EQ(scale(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(tw.isPulsing(obj));
}

TEST_F(Tweens, AnEndlessPingPongPulseKeepsItsRestScale) {
    obj.transform().setLocalScale({2, 2, 2});
    const TweenSettings pulse{.ease = Ease::InQuad, .loop = TweenLoop::PingPong};
    tw.scalePulse(obj, {0.3f, 0.3f, 0}, 0.7f, pulse);
    // Repeating many legs exposes drift, which would build up if each leg took its start from the
    // scale the last one happened to reach. Odd legs end at 2 + 0.3 and even legs at 2.
    for (int leg = 1; leg <= 200; ++leg) {
        run(0.7f, 0.035f);
        const glm::vec3 expected = leg % 2 ? glm::vec3(2.3f, 2.3f, 2) : glm::vec3(2);
        ASSERT_THAT(scale(), Near(expected)) << "leg " << leg;
    }
    EXPECT_TRUE(tw.isPulsing(obj));
    // Replaying the intro: the same pulse is dropped, a different one starts from rest.
    EXPECT_FALSE(tw.scalePulse(obj, {0.3f, 0.3f, 0}, 0.7f, pulse));
    // Stops halfway up, where InQuad gives 0.25 and the scale is 2 + 0.3 * 0.25 = 2.075. The
    // replacement must put the scale back to 2 within the call itself, or its own peak would be
    // measured from 2.075.
    run(0.35f, 0.035f);
    EXPECT_TRUE(tw.scalePulse(obj, {0.3f, 0.3f, 0}, 0.9f, pulse));
    EXPECT_EQ(scale(), glm::vec3(2));
    run(0.9f, 0.045f);
    EXPECT_THAT(scale(), Near(glm::vec3(2.3f, 2.3f, 2)));
}

TEST_F(Tweens, APingPongMoveGoesThereAndBackWithoutEnd) {
    obj.transform().setPosition({1, 1, 1});
    tw.move(obj, {3, 1, 1}, 0.5f, {.ease = Ease::Linear, .loop = TweenLoop::PingPong});
    run(0.5f);
    EXPECT_THAT(pos(), Near(glm::vec3(3, 1, 1)));
    run(0.25f);
    EXPECT_THAT(pos(), Near(glm::vec3(2, 1, 1)));
    run(0.25f);
    EXPECT_THAT(pos(), Near(glm::vec3(1, 1, 1)));
    run(10.0f);
    EXPECT_TRUE(tw.isMoving(obj));
}

TEST_F(Tweens, AMoveAndAPulseRunSideBySide) {
    tw.move(obj, {1, 0, 0}, 1.0f);
    // Moves and pulses replace only their own kind, so this call leaves the move running. With
    // legs of 0.5 s, the pulse is back at rest after 1 s, just as the move ends.
    tw.scalePulse(obj, {1, 1, 1}, 0.5f, {.loop = TweenLoop::PingPong});
    EXPECT_EQ(tw.runningCount(), 2u);
    run(1.0f);
    EXPECT_EQ(pos(), glm::vec3(1, 0, 0));
    EXPECT_THAT(scale(), Near(glm::vec3(1)));
    EXPECT_TRUE(tw.isPulsing(obj));
}

TEST_F(Tweens, CancelLeavesAMoveWhereItIsAndAPulseAtRest) {
    tw.move(obj, {10, 0, 0}, 1.0f, kLinear);
    tw.scalePulse(obj, {1, 1, 1}, 1.0f, kLinear);
    run(0.5f);
    // Both are halfway, at x = 5 and scale 1.5. The position stays, but the scale goes back to 1,
    // so that a cancelled pulse leaves no enlarged object behind.
    tw.cancel(obj);
    EXPECT_EQ(tw.runningCount(), 0u);
    EXPECT_THAT(pos(), Near(glm::vec3(5, 0, 0)));
    EXPECT_EQ(scale(), glm::vec3(1));
}

TEST_F(Tweens, ZeroTimeLandsAtOnceAfterTheDelay) {
    // With no duration there are no legs to swing between, so even a PingPong move lands on its
    // target and ends once the delay is over.
    tw.move(obj, {2, 2, 2}, 0.0f, {.delaySeconds = 0.1f, .loop = TweenLoop::PingPong});
    tw.advance(0.05f);
    EXPECT_EQ(pos(), glm::vec3(0));
    tw.advance(0.05f);
    EXPECT_EQ(pos(), glm::vec3(2));
    EXPECT_EQ(tw.runningCount(), 0u);
}

TEST_F(Tweens, HiddenObjectsStillMove) {
    obj.setActive(false);
    tw.move(obj, {1, 1, 1}, 0.1f);
    run(0.2f);
    EXPECT_EQ(pos(), glm::vec3(1));
}

// --- in the runtime -------------------------------------------------------------------------
TEST_F(Tweens, TweensRunInScaledTime) {
    tw.move(obj, {10, 0, 0}, 1.0f, {.ease = Ease::Linear, .delaySeconds = 0.5f});
    rt->time().setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) rt->frame(0.02f);
    EXPECT_EQ(pos(), glm::vec3(0));  // frozen, delay included
    rt->time().setTimeScale(0.5f);
    for (int i = 0; i < 100; ++i) rt->frame(0.02f);  // 2 s real = 1 s scaled: delay + half
    // At 10 units per scaled second, this tolerance allows a timing error of 0.1 ms over the
    // hundred frames.
    EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
}

TEST_F(Tweens, ARemovedObjectDropsItsTweens) {
    SceneObject& other = rt->scene().createObject("Other");
    tw.move(obj, {10, 0, 0}, 1.0f);
    tw.move(other, {10, 0, 0}, 1.0f);
    rt->scene().remove(obj);
    rt->frame(0.1f);  // the removal takes effect at the end of the frame
    rt->frame(0.1f);
    // Both objects were given the same move, so one remaining tween means that just the removed
    // object lost its own.
    EXPECT_EQ(tw.runningCount(), 1u);
    EXPECT_TRUE(tw.isMoving(other));
}

TEST_F(Tweens, LoadingASceneDropsEveryTween) {
    tw.move(obj, {10, 0, 0}, 1.0f);
    rt->loadSceneNow(0);
    // Only the service is asked after the load, because obj belonged to the scene that was
    // replaced.
    EXPECT_EQ(tw.runningCount(), 0u);
}
