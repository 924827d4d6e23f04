// The walker's limbs: walking swings the legs in turn (left and right opposite, arms against
// their legs) through the stride, stopping lets them hang straight again, and frozen time or a
// jump across the scene is no step.
#include <gtest/gtest.h>

#include "KitsFixture.hpp"
#include "engine/core/Math.hpp"
#include "platform/kits/LegSwing.hpp"

using platform::LegSwing;

namespace kitstest {
namespace {

std::unique_ptr<eng::Runtime> walker() {
    auto limb = [](const char* n, float x, float y) { return json{{"name", n}, {"position", {x, y, 0}}}; };
    return runtimeWith(json::array({{{"name", "Worker"},
                                     {"components", {{{"type", "LegSwing"}, {"legL", "./LegL"}, {"legR", "./LegR"},
                                                      {"armL", "./ArmL"}, {"armR", "./ArmR"}, {"stride", 1.4}, {"swing", 30}}}},
                                     {"children", {limb("LegL", -0.1f, 0.9f), limb("LegR", 0.1f, 0.9f),
                                                   limb("ArmL", -0.25f, 1.45f), limb("ArmR", 0.25f, 1.45f)}}}}));
}

float pitch(eng::Runtime& rt, const char* path) {
    // Signed x turn of a limb that only ever turns about x.
    const glm::vec3 f = at(rt, path).transform().localRotation() * eng::math::kForward;
    return glm::degrees(std::atan2(-f.y, f.z));
}

void walk(eng::Runtime& rt, int frames, float speed, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
        eng::Transform& t = at(rt, "/Worker").transform();
        t.setPosition(t.position() + glm::vec3(0.0f, 0.0f, speed * dt));
        rt.frame(dt);
    }
}

TEST(LegSwing, WalkingSwingsTheLegsInTurnAndTheArmsAgainstThem) {
    auto rt = walker();
    rt->frame(1.0f / 60.0f);
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        walk(*rt, 1, 1.4f);
        const float l = pitch(*rt, "/Worker/LegL");
        EXPECT_NEAR(pitch(*rt, "/Worker/LegR"), -l, 1e-3f);
        EXPECT_NEAR(pitch(*rt, "/Worker/ArmL"), -0.5f * l, 1e-3f);
        EXPECT_NEAR(pitch(*rt, "/Worker/ArmR"), 0.5f * l, 1e-3f);
        EXPECT_LE(std::abs(l), 30.0f + 1e-3f);
        widest = std::max(widest, std::abs(l));
    }
    // Two seconds at 1.4 m/s is two strides: the legs have swung nearly all the way.
    EXPECT_GT(widest, 25.0f);
}

TEST(LegSwing, StoppingLetsTheLimbsHangStraight) {
    auto rt = walker();
    rt->frame(1.0f / 60.0f);
    walk(*rt, 70, 1.4f);
    walk(*rt, 120, 0.0f);
    EXPECT_NEAR(pitch(*rt, "/Worker/LegL"), 0.0f, 0.5f);
    EXPECT_NEAR(component<LegSwing>(*rt, "/Worker").amount, 0.0f, 0.01f);
}

TEST(LegSwing, FrozenTimeAndAJumpAreNoStep) {
    auto rt = walker();
    rt->frame(1.0f / 60.0f);
    walk(*rt, 20, 1.4f);
    const float phase = component<LegSwing>(*rt, "/Worker").phase;
    rt->time().setTimeScale(0.0f);
    walk(*rt, 10, 1.4f);
    EXPECT_FLOAT_EQ(component<LegSwing>(*rt, "/Worker").phase, phase);
    rt->time().setTimeScale(1.0f);
    at(*rt, "/Worker").transform().setPosition({0.0f, 0.0f, 200.0f});
    rt->frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(component<LegSwing>(*rt, "/Worker").phase, phase);
}

}  // namespace
}  // namespace kitstest
