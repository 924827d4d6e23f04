// The physics ground follows the digging: a car driving at a pile heaped on diggable ground
// climbs it, and one standing where a pit is cut drops into it, with no rebuild of the
// ground (the same array, edited in place).
#include "PhysicsFixture.hpp"

#include "engine/physics/TerrainCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/terrain/DiggableGround.hpp"
#include "engine/terrain/Terrain.hpp"

namespace physics_test {
namespace {

// 30 x 30 m at 0.5 m, flat at 0, a metre of soil.
json site() {
    return json{{"name", "Ground"},
                {"components",
                 {{{"type", "Terrain"}, {"size", {30, 30}}, {"spacing", 0.5}},
                  {{"type", "TerrainCollider"}},
                  {{"type", "DiggableGround"}, {"soilDepth", 1.0}}}}};
}

json car(float z, float torque) {
    json c = {{"name", "Car"}, {"position", {0, 1.0, z}},
              {"components", {{{"type", "RigidBody"}, {"mass", 800}}, {{"type", "BoxCollider"}, {"size", {1.8, 0.6, 4}}}}}};
    c["children"] = json::array();
    for (auto [n, x, wz] : {std::tuple{"FL", -0.9f, 1.4f}, {"FR", 0.9f, 1.4f}, {"RL", -0.9f, -1.4f}, {"RR", 0.9f, -1.4f}})
        c["children"].push_back({{"name", n}, {"position", {x, -0.3, wz}},
                                 {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}, {"suspensionDistance", 0.3},
                                                  {"motorTorque", torque}}}}});
    return c;
}

class DiggableGroundPhysics : public PhysicsTest {
protected:
    eng::DiggableGround& ground() { return comp<eng::DiggableGround>("/Ground"); }
    float carY() { return obj("/Car").transform().position().y; }
};

TEST_F(DiggableGroundPhysics, ACarDrivingOverAPileRises) {
    load(json::array({site(), car(-6.0f, 250.0f)}));
    steps(1);
    // A 3 m³ heap across the car's path, settled to its slope before the car comes.
    ground().deposit({0, 0, 0}, 3.0f, 2.0f);
    for (int i = 0; i < 400 && ground().settling(); ++i) ground().settle();
    const float* array = comp<eng::Terrain>("/Ground").field().data();
    const float level = [&] { seconds(0.5f); return carY(); }();
    float highest = level;
    for (int i = 0; i < 300 && obj("/Car").transform().position().z < 6.0f; ++i) {
        steps(1);
        highest = std::max(highest, carY());
    }
    EXPECT_GT(obj("/Car").transform().position().z, 2.0f);  // it got across
    EXPECT_GT(highest, level + 0.2f);
    EXPECT_EQ(comp<eng::Terrain>("/Ground").field().data(), array);
}

TEST_F(DiggableGroundPhysics, ACarOverAFreshPitDropsIntoIt) {
    load(json::array({site(), car(0.0f, 0.0f)}));
    seconds(1.0f);
    const float level = carY();
    // A pit 0.6 m deep under the whole car, cut as a tool would, in strips.
    for (float z = -3.0f; z <= 3.0f; z += 0.5f) ground().cut({-1.5f, -0.6f, z}, {1.5f, -0.6f, z}, 0.0f, 100.0f);
    seconds(1.5f);
    EXPECT_NEAR(carY(), level - 0.6f, 0.05f);
}

}  // namespace
}  // namespace physics_test
