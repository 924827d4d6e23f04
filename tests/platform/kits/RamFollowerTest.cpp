// The ram follower: after a frame both halves of a ram face each other's pins wherever the
// joint between them has turned, keep their own up, and an empty rod or halves on one spot
// leave everything as it was.
#include <gtest/gtest.h>

#include "KitsFixture.hpp"
#include "engine/core/Math.hpp"
#include "platform/kits/RamFollower.hpp"

namespace kitstest {
namespace {

// A boom pinned on a frame: the cylinder hangs from the frame, the rod from the boom, as an
// excavator's boom ram does.
std::unique_ptr<eng::Runtime> boomRig(const json& rod = "/Frame/Boom/Rod") {
    return runtimeWith(json::array({{{"name", "Frame"}, {"children", {
        {{"name", "Cylinder"}, {"position", {0, 0.2, 0.5}}, {"components", {{{"type", "RamFollower"}, {"rod", rod}}}}},
        {{"name", "Boom"}, {"position", {0, 0.6, 0}}, {"children", {{{"name", "Rod"}, {"position", {0, -0.3, 1.5}}}}}},
    }}}}));
}

void expectFacing(eng::Runtime& rt) {
    const eng::Transform& c = at(rt, "/Frame/Cylinder").transform();
    const eng::Transform& r = at(rt, "/Frame/Boom/Rod").transform();
    const glm::vec3 along = glm::normalize(r.position() - c.position());
    EXPECT_NEAR(glm::dot(c.forward(), along), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(r.forward(), -along), 1.0f, 1e-4f);
}

TEST(RamFollower, HalvesFaceEachOtherAsTheJointTurns) {
    auto rt = boomRig();
    for (float pitch : {0.0f, -19.0f, 30.0f, 341.0f}) {
        at(*rt, "/Frame/Boom").transform().setLocalRotation(eng::math::fromEuler({pitch, 0.0f, 0.0f}));
        rt->frame(1.0f / 60.0f);
        expectFacing(*rt);
        // Aiming turns each half about its pin only: it keeps its up on the side it had.
        EXPECT_GT(at(*rt, "/Frame/Cylinder").transform().up().y, 0.0f);
        EXPECT_GT(at(*rt, "/Frame/Boom/Rod").transform().up().y, 0.0f);
    }
}

TEST(RamFollower, FrozenTimeStillAimsAfterAPoseIsSet) {
    // A joint set while the game is paused (a recovery, a scenario's move) still gets its ram.
    auto rt = boomRig();
    rt->time().setTimeScale(0.0f);
    at(*rt, "/Frame/Boom").transform().setLocalRotation(eng::math::fromEuler({25.0f, 0.0f, 0.0f}));
    rt->frame(1.0f / 60.0f);
    expectFacing(*rt);
}

TEST(RamFollower, EmptyRodOrHalvesOnOneSpotChangeNothing) {
    auto rt = boomRig(nullptr);
    rt->frame(1.0f / 60.0f);
    EXPECT_NEAR(glm::dot(at(*rt, "/Frame/Cylinder").transform().forward(), eng::math::kForward), 1.0f, 1e-6f);
    auto same = boomRig();
    at(*same, "/Frame/Boom/Rod").transform().setPosition(at(*same, "/Frame/Cylinder").transform().position());
    same->frame(1.0f / 60.0f);
    EXPECT_NEAR(glm::dot(at(*same, "/Frame/Cylinder").transform().forward(), eng::math::kForward), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace kitstest
