// Where a weather effect's particles are: as many as its rate keeps in the air, placed by its
// seed and the time alone, falling at their speed, kept in a box around the viewer while
// each stays put in the world.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {

std::unique_ptr<ParticleEffect> effect(ParticleKind kind, float rate = 100.0f, glm::vec3 area = {20, 10, 30},
                                       float fallSpeed = 2.0f) {
    auto e = std::make_unique<ParticleEffect>();
    e->kind = kind;
    e->rate = rate;
    e->area = area;
    e->fallSpeed = fallSpeed;
    return e;
}

std::vector<glm::vec3> at(const ParticleEffect& e, std::uint32_t seed, double time, glm::vec3 around = {0, 0, 0}) {
    std::vector<glm::vec3> out;
    e.positionsAt(seed, time, around, out);
    return out;
}

// The difference a - b brought into [-length/2, length/2): how far apart two points are
// along a wrapped axis.
float wrapped(float d, float length) { return d - length * std::floor(d / length + 0.5f); }

}  // namespace

TEST(ParticleEffect, TheRateTimesTheFallTimeIsInTheAirAtOnceUpToTheCap) {
    struct Case {
        float rate, height, speed;
        int count;
    } cases[] = {
        {100, 10, 2, 500},    // 5 s to fall through 10 m
        {100, 10, 20, 50},    // fast drops: fewer in the air
        {0, 10, 2, 0},        // no rate, no particles
        {100, 0, 2, 0},       // a flat area holds none
        {1e6f, 10, 1, ParticleEffect::kMaxParticles},
        {10, 10, 0, ParticleEffect::kMaxParticles},  // hanging in the air: as many as allowed
    };
    for (const Case& c : cases) {
        const auto e = effect(ParticleKind::Snow, c.rate, {20, c.height, 20}, c.speed);
        EXPECT_EQ(e->count(), c.count) << c.rate << " " << c.height << " " << c.speed;
        EXPECT_EQ(at(*e, 7, 3.0).size(), static_cast<std::size_t>(c.count));
    }
}

TEST(ParticleEffect, TheSameSeedAndTimeGiveTheSamePlacesAndAnotherSeedOthers) {
    const auto e = effect(ParticleKind::Snow);
    EXPECT_EQ(at(*e, 11, 4.25), at(*e, 11, 4.25));
    const auto a = at(*e, 11, 4.25), b = at(*e, 12, 4.25);
    int same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) same += a[i] == b[i];
    EXPECT_EQ(same, 0);
}

TEST(ParticleEffect, EveryParticleStaysInTheBoxAroundTheViewerAndTheBoxIsFilledEvenly) {
    for (const ParticleKind kind : {ParticleKind::Snow, ParticleKind::Rain}) {
        const auto e = effect(kind, 400, {20, 10, 30}, 3);
        const glm::vec3 around{1000.5f, 3.0f, -250.0f};
        const auto p = at(*e, 3, 1234.5, around);
        ASSERT_EQ(p.size(), 1333u);
        int left = 0, below = 0;
        for (const glm::vec3& q : p) {
            const glm::vec3 d = q - around;
            ASSERT_LE(std::abs(d.x), 10.0f + 1e-3f);
            ASSERT_LE(std::abs(d.y), 5.0f + 1e-3f);
            ASSERT_LE(std::abs(d.z), 15.0f + 1e-3f);
            left += d.x < 0;
            below += d.y < 0;
        }
        EXPECT_NEAR(left, 1333 / 2, 100);
        EXPECT_NEAR(below, 1333 / 2, 100);
    }
}

TEST(ParticleEffect, DropsFallStraightAtTheirSpeedAndFlakesDriftAsTheyFall) {
    const auto rain = effect(ParticleKind::Rain, 100, {40, 40, 40}, 10);
    const auto r0 = at(*rain, 5, 2.0), r1 = at(*rain, 5, 2.1);
    for (std::size_t i = 0; i < r0.size(); ++i) {
        EXPECT_FLOAT_EQ(r1[i].x, r0[i].x);
        EXPECT_FLOAT_EQ(r1[i].z, r0[i].z);
        const float fell = -wrapped(r1[i].y - r0[i].y, 40.0f);
        EXPECT_GE(fell, 0.1f * 10 * 0.85f - 1e-3f);  // each within 15 % of the speed
        EXPECT_LE(fell, 0.1f * 10 * 1.15f + 1e-3f);
    }
    const auto snow = effect(ParticleKind::Snow, 100, {40, 40, 40}, 1);
    const auto s0 = at(*snow, 5, 2.0), s1 = at(*snow, 5, 3.0);
    int drifted = 0;
    for (std::size_t i = 0; i < s0.size(); ++i) {
        const float side = std::hypot(wrapped(s1[i].x - s0[i].x, 40.0f), wrapped(s1[i].z - s0[i].z, 40.0f));
        EXPECT_LE(side, 1.5f);  // a sway about the line of fall, not a wind
        drifted += side > 0.05f;
        const float fell = -wrapped(s1[i].y - s0[i].y, 40.0f);
        EXPECT_GE(fell, 0.85f - 1e-3f);
        EXPECT_LE(fell, 1.15f + 1e-3f);
    }
    EXPECT_GT(drifted, static_cast<int>(s0.size()) / 2);
}

TEST(ParticleEffect, AParticleKeepsItsPlaceInTheWorldWhenTheViewerMoves) {
    // Only particles near the box's edge wrap to the other side; the others do not move.
    const auto e = effect(ParticleKind::Rain, 300, {40, 20, 40}, 5);
    const auto here = at(*e, 9, 6.0, {0, 0, 0}), there = at(*e, 9, 6.0, {3, 1, -2});
    int kept = 0;
    for (std::size_t i = 0; i < here.size(); ++i) {
        const glm::vec3 d = there[i] - here[i];
        const bool same = glm::length(d) < 1e-3f;
        const bool wrappedAround = std::abs(std::abs(d.x) - 40) < 1e-3f || std::abs(std::abs(d.y) - 20) < 1e-3f ||
                                   std::abs(std::abs(d.z) - 40) < 1e-3f;
        EXPECT_TRUE(same || wrappedAround) << i;
        kept += same;
    }
    EXPECT_GT(kept, static_cast<int>(here.size()) * 3 / 4);
}

TEST(ParticleEffect, TheSeedComesFromTheObjectsPathSoEachRunShowsTheSameFlakes) {
    const json comp = {{"type", "ParticleEffect"}, {"rate", 50}};
    const json scene = test::sceneOf({{{"name", "Snow"}, {"components", {comp}}}, {{"name", "More"}, {"components", {comp}}}});
    auto a = test::serviceRuntime(scene), b = test::serviceRuntime(scene);
    const auto& first = *a->scene().resolvePath("/Snow")->getComponent<ParticleEffect>();
    const auto& again = *b->scene().resolvePath("/Snow")->getComponent<ParticleEffect>();
    const auto& other = *a->scene().resolvePath("/More")->getComponent<ParticleEffect>();
    EXPECT_EQ(first.seed(), again.seed());
    EXPECT_NE(first.seed(), other.seed());
    std::vector<glm::vec3> p, q;
    first.positionsAt(8.0, {0, 0, 0}, p);
    again.positionsAt(8.0, {0, 0, 0}, q);
    EXPECT_EQ(p, q);
}
