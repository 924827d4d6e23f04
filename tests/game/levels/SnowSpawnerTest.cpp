// The snow spawner's copies: two per contact without limit, unrotated at their spots, each a
// full copy whose own scripts run (here the chunk that removes itself after 7 s).
#include <gtest/gtest.h>

#include "LevelsFixture.hpp"

#include "engine/core/Math.hpp"
#include "game/levels/testt.hpp"

namespace levelstest {
namespace {

// Each test plays a level that holds a template chunk, two empty spots, the spawner and a plough,
// then touches the spawner with the plough and looks at the copies made. They are found as scene
// roots named Chunk. The template sits below Templates and so is not counted.
class SnowSpawner : public Levels {
protected:
    void SetUp() override {
        json chunk = node("Chunk", true, {{{"type", "Burfkhtm"}}, {{"type", "MeshRenderer"}, {"shape", "sphere"}}});
        // The chunk and Spot1 are both turned, so a copy that took over either rotation would fail
        // the check against the identity.
        chunk["rotation"] = {0, 45, 0};
        json spot1 = node("Spot1");
        spot1["position"] = {3, 0, 1};
        spot1["rotation"] = {0, 30, 0};
        json spot2 = node("Spot2");
        spot2["position"] = {-3, 2, 0};
        json spawner = node("Spawner", true,
                            {{{"type", "testt"}, {"brf1", "../Templates/Chunk"}, {"brf2", "../Templates/Chunk"},
                              {"pos1", "../Spot1"}, {"pos2", "../Spot2"}}});
        play(3, node("L3", true, json::array(), {node("Templates", false, json::array(), {chunk}), spot1, spot2, spawner, piece("Plough", "Burf")}));
    }
    std::vector<eng::SceneObject*> copies() {
        std::vector<eng::SceneObject*> out;
        for (eng::SceneObject* o : runtime->scene().roots())
            if (o->name() == "Chunk") out.push_back(o);
        return out;
    }
};

TEST_F(SnowSpawner, EveryContactAddsTwoUnrotatedCopiesAtTheirSpots) {
    for (int contact = 1; contact <= 3; ++contact) {
        touch("/Levels/L3/Spawner", "/Levels/L3/Plough");
        ASSERT_EQ(copies().size(), static_cast<std::size_t>(2 * contact));
    }
    // A direct call adds a pair just as a contact does: 3 contacts make 6 copies, and this makes
    // 8.
    game::testt::Instance->BurfShow();
    const auto made = copies();
    ASSERT_EQ(made.size(), 8u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Relies on roots() listing copies in the order they were made: even indices at Spot1, odd
        // ones at Spot2.
        const glm::vec3 want = i % 2 == 0 ? glm::vec3(3, 0, 1) : glm::vec3(-3, 2, 0);
        const glm::vec3 got = made[i]->transform().position();
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << i;
        // The absolute value is taken because q and -q are the same rotation. A copy turned by 45
        // degrees would give about 0.92.
        EXPECT_NEAR(glm::abs(glm::dot(made[i]->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f) << i;
        EXPECT_TRUE(made[i]->activeInHierarchy()) << i;
    }
}

TEST_F(SnowSpawner, CopiesRunTheirOwnScriptsAndTheTemplateStays) {
    touch("/Levels/L3/Spawner", "/Levels/L3/Plough");
    seconds(6.9);
    EXPECT_EQ(copies().size(), 2u);
    seconds(0.2);
    EXPECT_TRUE(copies().empty());
    EXPECT_TRUE(runtime->scene().resolvePath("/Levels/L3/Templates/Chunk"));
}

}  // namespace
}  // namespace levelstest
