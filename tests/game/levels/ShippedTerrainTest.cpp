// The shipped levels' ground: each level carries a terrain with hills somewhere, and every
// thing of the level that stands on the ground or moves over it (machines, vehicles, zones,
// barriers, the guide paths' points) is on level ground at 0, as the missions were tuned on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/terrain/Terrain.hpp"
#include "tests/game/gameplay/ShippedRuntime.hpp"
#include "support/SceneAccess.hpp"

namespace {


// Does `o` stand on the ground or move over it?
bool onTheGround(const eng::SceneObject& o) {
    if (o.getComponent<eng::RigidBody>()) return true;
    const eng::BoxCollider* box = o.getComponent<eng::BoxCollider>();
    if (box && box->trigger && o.transform().position().y < 1.0f) return true;  // a zone, not a pickup
    const eng::SceneObject* parent = o.transform().parent();
    return parent && (parent->name() == "Route" || parent->name() == "Sidewalk");  // a guide path's point
}

void checkBelow(const eng::Terrain& ground, const eng::SceneObject& o, int& checked) {
    if (onTheGround(o)) {
        const glm::vec3 p = o.transform().position();
        EXPECT_EQ(ground.heightAt(p.x, p.z), 0.0f) << o.path();
        ++checked;
    }
    for (int i = 0; i < o.transform().childCount(); ++i) checkBelow(ground, o.transform().child(i), checked);
}

TEST(ShippedTerrain, EveryLevelHasHillsAndPlaysOnLevelGround) {
    auto shippedRuntime = shipped::strictRuntime();
    eng::Runtime& rt = *shippedRuntime;
    rt.loadSceneNow(1);
    for (int level = 0; level < 20; ++level) {
        eng::SceneObject& root = test::objectAt(rt, "/Levels/Level" + std::to_string(level));
        root.setActive(true);
        const eng::Terrain* ground = test::objectAt(rt, root.path() + "/Terrain").getComponent<eng::Terrain>();
        ASSERT_NE(ground, nullptr) << level;
        EXPECT_GT(ground->field().maxHeight(), 5.0f) << level;
        EXPECT_GE(ground->field().minHeight(), 0.0f) << level;
        int checked = 0;
        checkBelow(*ground, root, checked);
        EXPECT_GE(checked, 2) << level;
        root.setActive(false);
    }
}

}  // namespace
