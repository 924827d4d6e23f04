// Many objects arriving in one frame (a spawned field, a loaded level): each still meets what
// it overlaps, whether it came in the same batch or earlier, one that leaves before its first
// step leaves nothing behind, and the same arrivals replay to the same poses.
#include "PhysicsFixture.hpp"

#include <glm/gtc/quaternion.hpp>

namespace physics_test {
namespace {

constexpr int kTiles = 40;

// One dynamic crate above each of kTiles static floor tiles in a row, every crate named
// Crate<i> with a Contacts script; `from` tiles and crates come at run time in one frame,
// the rest with the scene.
class ArrivalTest : public PhysicsTest {
protected:
    void build(int from) {
        json objects = json::array();
        for (int i = 0; i < from; ++i) {
            objects.push_back(tile(i));
            objects.push_back(crate(i));
        }
        load(objects);
        for (int i = from; i < kTiles; ++i) {
            eng::SceneObject& t = rt->scene().createObject("Tile" + std::to_string(i));
            t.transform().setLocalPosition({x(i), -0.5f, 0.0f});
            t.addComponent<eng::BoxCollider>().size = {2.0f, 1.0f, 2.0f};
            eng::SceneObject& c = rt->scene().createObject("Crate" + std::to_string(i));
            c.transform().setLocalPosition({x(i), 1.0f, 0.0f});
            c.addComponent<eng::RigidBody>();
            c.addComponent<eng::BoxCollider>();
            c.addComponent<Contacts>();
        }
    }
    static float x(int i) { return static_cast<float>(i) * 3.0f; }
    static json tile(int i) {
        return json{{"name", "Tile" + std::to_string(i)},
                    {"position", {x(i), -0.5, 0}},
                    {"components", {{{"type", "BoxCollider"}, {"size", {2, 1, 2}}}}}};
    }
    static json crate(int i) {
        return json{{"name", "Crate" + std::to_string(i)},
                    {"position", {x(i), 1, 0}},
                    {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}, {{"type", "Contacts"}}}}};
    }
};

TEST_F(ArrivalTest, EveryCrateLandsOnItsOwnTileHoweverTheyArrived) {
    struct Case {
        const char* what;
        int fromScene;
    };
    for (const Case& c : {Case{"all with the scene", kTiles}, Case{"all in one frame", 0}, Case{"half and half", kTiles / 2}}) {
        SCOPED_TRACE(c.what);
        build(c.fromScene);
        seconds(1.5f);
        const auto log = takeLog();
        for (int i = 0; i < kTiles; ++i) {
            const std::string name = "Crate" + std::to_string(i);
            EXPECT_EQ(count(log, name + ":collision:Tile" + std::to_string(i)), 1) << name;
            const glm::vec3 p = obj("/" + name).transform().position();
            EXPECT_NEAR(p.y, 0.5f, 0.05f) << name << " rests on its tile";
            EXPECT_NEAR(p.x, x(i), 0.05f) << name;
        }
        EXPECT_EQ(log.size(), static_cast<std::size_t>(kTiles)) << "a crate met something besides its tile";
    }
}

TEST_F(ArrivalTest, StillObjectsMeetWhatTheyArriveInside) {
    // Nothing moves here, so only the arrival itself can find the overlaps.
    auto zone = [&](int i) {
        eng::SceneObject& z = rt->scene().createObject("Zone" + std::to_string(i));
        z.transform().setLocalPosition({x(i), 0.0f, 0.0f});
        auto& c = z.addComponent<eng::BoxCollider>();
        c.size = {2.0f, 2.0f, 2.0f};
        c.trigger = true;
    };
    auto mover = [&](int i) {
        eng::SceneObject& m = rt->scene().createObject("Mover" + std::to_string(i));
        m.transform().setLocalPosition({x(i), 0.0f, 0.0f});
        m.addComponent<eng::RigidBody>().kinematic = true;
        m.addComponent<eng::BoxCollider>();
        m.addComponent<Contacts>();
    };
    struct Case {
        const char* what;
        bool zoneFirst, moverFirst;  // arrived a step before the other
    };
    for (const Case& c : {Case{"together", false, false}, Case{"zones first", true, false}, Case{"movers first", false, true}}) {
        SCOPED_TRACE(c.what);
        load(json::array());
        for (int i = 0; i < kTiles; ++i) {
            if (c.zoneFirst) zone(i);
            if (c.moverFirst) mover(i);
        }
        if (c.zoneFirst || c.moverFirst) steps(1);
        for (int i = 0; i < kTiles; ++i) {
            if (!c.zoneFirst) zone(i);
            if (!c.moverFirst) mover(i);
        }
        steps(1);
        const auto log = takeLog();
        for (int i = 0; i < kTiles; ++i)
            EXPECT_EQ(count(log, "Mover" + std::to_string(i) + ":enter:Zone" + std::to_string(i)), 1) << i;
        EXPECT_EQ(log.size(), static_cast<std::size_t>(kTiles));
    }
}

TEST_F(ArrivalTest, ObjectsGoneBeforeTheirFirstStepLeaveTheRestWhole) {
    build(kTiles / 2);
    // Half of the newcomers leave again in the frame they came, tiles and crates alike.
    for (int i = kTiles / 2; i < kTiles; i += 2) {
        rt->scene().remove(obj("/Tile" + std::to_string(i)));
        rt->scene().remove(obj("/Crate" + std::to_string(i + 1)));
    }
    rt->scene().flushRemovals();
    seconds(1.5f);
    const auto log = takeLog();
    for (int i = 0; i < kTiles; ++i) {
        const bool tileGone = i >= kTiles / 2 && i % 2 == 0;
        const bool crateGone = i >= kTiles / 2 && i % 2 == 1;
        if (crateGone) continue;
        const std::string name = "Crate" + std::to_string(i);
        const float y = obj("/" + name).transform().position().y;
        if (tileGone) {
            EXPECT_LT(y, -1.0f) << name << " had no tile and falls";
            EXPECT_EQ(count(log, name + ":collision:Tile" + std::to_string(i)), 0) << name;
        } else {
            EXPECT_NEAR(y, 0.5f, 0.05f) << name;
            EXPECT_EQ(count(log, name + ":collision:Tile" + std::to_string(i)), 1) << name;
        }
    }
}

TEST_F(ArrivalTest, ThePileReplaysToTheSamePoses) {
    // Crates dropped onto one another: every contact's order matters to the outcome.
    auto run = [&] {
        load(json::array({ground()}));
        for (int i = 0; i < 30; ++i) {
            eng::SceneObject& c = rt->scene().createObject("Crate" + std::to_string(i));
            c.transform().setLocalPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
            c.addComponent<eng::RigidBody>();
            c.addComponent<eng::BoxCollider>();
        }
        seconds(2.0f);
        std::vector<float> poses;
        for (int i = 0; i < 30; ++i) {
            const eng::Transform& t = obj("/Crate" + std::to_string(i)).transform();
            const glm::vec3 p = t.position();
            const glm::quat q = t.rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace physics_test
