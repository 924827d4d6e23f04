// The physics ground of a Terrain: a box dropped on a slope comes to rest on the sampled
// surface and reports its collision with the ground; a wheel's ray meets the ground at the
// sampled height and normal; the shape reads the terrain's array in place, so lowering the
// heights under a resting ball drops it onto the new ground with no rebuild, while a terrain
// generated afresh (a new array) becomes the ground in place of the old one.
#include "PhysicsFixture.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/TerrainCollider.hpp"
#include "engine/terrain/Terrain.hpp"

namespace physics_test {
namespace {

// A 60 x 60 m terrain with 1 m spacing, flat at `height`, carrying its physics ground.
json terrainGround(float height) {
    return json{{"name", "Ground"},
                {"components",
                 {{{"type", "Terrain"}, {"size", {60, 60}}, {"spacing", 1},
                   {"flats", {{{"center", {0, 0}}, {"size", {60, 60}}, {"height", height}, {"blend", 0}}}}},
                  {{"type", "TerrainCollider"}}}}};
}

json body(const std::string& name, const json& at, const json& collider) {
    return json{{"name", name}, {"position", at}, {"components", {{{"type", "RigidBody"}, {"mass", 100}}, collider, {{"type", "Contacts"}}}}};
}

class TerrainColliderTest : public PhysicsTest {
protected:
    eng::Terrain& terrain() { return comp<eng::Terrain>("/Ground"); }
    // Heights rising `rise` metres per metre along x, edited in place.
    void slope(float rise) {
        eng::HeightField& f = terrain().editField();
        for (int r = 0; r < f.rows(); ++r)
            for (int c = 0; c < f.columns(); ++c) f.setHeight(c, r, 3.0f + rise * f.point(c, r).x);
        f.markChanged(0, 0, f.columns() - 1, f.rows() - 1);
    }
};

TEST_F(TerrainColliderTest, ABoxDroppedOnASlopeRestsOnTheSampledSurface) {
    load(json::array({terrainGround(3.0f), body("Box", {4, 8, -2}, {{"type", "BoxCollider"}, {"size", {1, 1, 1}}})}));
    slope(std::tan(glm::radians(6.0f)));  // before the first step, inside the headroom
    seconds(3.0f);
    EXPECT_EQ(count(takeLog(), "Box:collision:Ground"), 1);
    const glm::vec3 p = obj("/Box").transform().position();
    const glm::vec3 n = terrain().normalAt(p.x, p.z);
    // Its centre stands half its height off the surface, along the surface's normal.
    const glm::vec3 foot = p - 0.5f * n;
    EXPECT_NEAR(foot.y, terrain().heightAt(foot.x, foot.z), 0.05f);
    EXPECT_LT(glm::length(comp<eng::RigidBody>("/Box").velocity()), 0.05f);
}

TEST_F(TerrainColliderTest, AWheelsRayMeetsTheGroundAtTheSampledHeightAndNormal) {
    json car = body("Car", {2, 6, 1}, {{"type", "BoxCollider"}, {"size", {1.8, 0.6, 4}}});
    car["children"] = json::array();
    for (auto [n, x, z] : {std::tuple{"FL", -0.9f, 1.4f}, {"FR", 0.9f, 1.4f}, {"RL", -0.9f, -1.4f}, {"RR", 0.9f, -1.4f}})
        car["children"].push_back({{"name", n}, {"position", {x, -0.3, z}},
                                   {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}, {"suspensionDistance", 0.3},
                                                    {"brakeTorque", 5000}}}}});
    load(json::array({terrainGround(3.0f), car}));
    slope(std::tan(glm::radians(4.0f)));
    seconds(3.0f);
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        eng::WheelHit hit;
        ASSERT_TRUE(comp<eng::WheelCollider>(std::string("/Car/") + w).groundHit(hit)) << w;
        EXPECT_NEAR(hit.point.y, terrain().heightAt(hit.point.x, hit.point.z), 0.03f) << w;
        EXPECT_GT(glm::dot(hit.normal, terrain().normalAt(hit.point.x, hit.point.z)), 0.999f) << w;
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->object().name(), "Ground");
    }
}

TEST_F(TerrainColliderTest, TheGroundReadsTheTerrainsArrayInPlace) {
    load(json::array({terrainGround(2.0f), body("Ball", {0, 4, 0}, {{"type", "SphereCollider"}, {"radius", 0.5}})}));
    seconds(2.0f);
    EXPECT_NEAR(obj("/Ball").transform().position().y, 2.5f, 0.05f);
    // Dig a 10 x 10 m pit one metre deep under it, in the very array the ground reads.
    eng::HeightField& f = terrain().editField();
    const float* before = f.data();
    for (int r = 25; r <= 35; ++r)
        for (int c = 25; c <= 35; ++c) f.setHeight(c, r, 1.0f);
    f.markChanged(25, 25, 35, 35);
    seconds(2.0f);
    EXPECT_EQ(terrain().field().data(), before);
    EXPECT_NEAR(obj("/Ball").transform().position().y, 1.5f, 0.05f);
}

TEST_F(TerrainColliderTest, ARegeneratedTerrainIsTheNewGround) {
    load(json::array({terrainGround(2.0f), body("Ball", {0, 4, 0}, {{"type", "SphereCollider"}, {"radius", 0.5}})}));
    seconds(2.0f);
    // Settings changed at run time: a new array, past the old bounds' headroom.
    terrain().flats[0].height = 12.0f;
    terrain().regenerate();
    obj("/Ball").transform().setPosition({0, 14, 0});
    seconds(2.0f);
    EXPECT_NEAR(obj("/Ball").transform().position().y, 12.5f, 0.05f);
}

TEST_F(TerrainColliderTest, WithoutATerrainItIsNoGroundAndSaysSo) {
    eng::LogCapture log;
    load(json::array({{{"name", "Ground"}, {"components", {{{"type", "TerrainCollider"}}}}},
                      body("Ball", {0, 4, 0}, {{"type", "SphereCollider"}, {"radius", 0.5}})}));
    seconds(1.0f);
    EXPECT_LT(obj("/Ball").transform().position().y, 0.0f);
    EXPECT_TRUE(log.contains("TerrainCollider on '/Ground': no Terrain on its object, so no ground"));
}

}  // namespace
}  // namespace physics_test
