// Euler conventions against hand-computed rotations of the left-handed frame.
#include <gtest/gtest.h>

#include "support/Expect.hpp"

#include "engine/core/Math.hpp"

using namespace eng;

namespace {
using test::expectVec;
}  // namespace

TEST(Math, SingleAxisTurnsMoveForwardAsInALeftHandedFrame) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},    // yaw right
        {{0, -90, 0}, {-1, 0, 0}},  // yaw left
        {{90, 0, 0}, {0, -1, 0}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}},    // roll keeps forward
    };
    for (const Case& c : cases) expectVec(math::fromEuler(c.euler) * math::kForward, c.forward);
    // Roll turns right into up.
    expectVec(math::fromEuler({0, 0, 90}) * math::kRight, {0, 1, 0});
}

TEST(Math, RollIsAppliedFirstThenPitchThenYaw) {
    // z 90 takes right to up; x 90 then takes up to forward; y 90 takes forward to right.
    expectVec(math::fromEuler({90, 90, 90}) * math::kRight, {1, 0, 0});
    const glm::quat composed = math::angleAxis(90, math::kUp) * math::angleAxis(90, math::kRight) *
                               math::angleAxis(90, math::kForward);
    expectVec(math::fromEuler({90, 90, 90}) * glm::vec3(0.3f, -0.2f, 0.9f), composed * glm::vec3(0.3f, -0.2f, 0.9f));
}

TEST(Math, EulerReadsBackNormalisedAndRoundTrips) {
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 5, 270}, {45, 180, 0}, {0, 0, 0}, {300, 100, 200}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = math::toEuler(math::fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation (Euler triples are not unique, rotations are).
        expectVec(math::fromEuler(back) * glm::vec3(1, 2, 3), math::fromEuler(e) * glm::vec3(1, 2, 3));
    }
    expectVec(math::toEuler(math::fromEuler({-10, -20, -30})), {350, 340, 330});
    expectVec(math::toEuler(math::fromEuler({90, 30, 0})), {90, 30, 0});  // gimbal lock keeps the yaw
}

TEST(Math, AngleHelpers) {
    EXPECT_FLOAT_EQ(math::normalizeAngle(-90), 270);
    EXPECT_FLOAT_EQ(math::normalizeAngle(720), 0);
    EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(Math, LookRotationFacesTheDirectionWithUpKept) {
    const glm::quat q = math::lookRotation({1, 0, 0});
    expectVec(q * math::kForward, {1, 0, 0});
    expectVec(q * math::kUp, {0, 1, 0});
    expectVec(math::toEuler(q), {0, 90, 0});
    expectVec(math::lookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});  // straight up still works
}
