// DiggableGround on a small fine terrain: what a cut takes and where it stops, heaps and their
// settling to the angle of repose, the volume ledger over a whole session, the tiles an edit
// marks, a replay's heights bit for bit, and bad settings.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/terrain/DiggableGround.hpp"
#include "engine/terrain/Terrain.hpp"
#include "support/ServiceFixture.hpp"

namespace {

using nlohmann::json;

// 10 m x 10 m at 0.5 m (21 x 21 samples, tiles of 4 cells), flat at y = 1 (the object's
// height), soil 1 m deep; the ground's object sits at (100, 1, -50).
json site(json dig = json::object(), json terrain = json::object()) {
    json t = {{"type", "Terrain"}, {"size", {10, 10}}, {"spacing", 0.5}, {"tileCells", 4}};
    t.update(terrain);
    json d = {{"type", "DiggableGround"}, {"soilDepth", 1.0}, {"material", "gravel"}};
    d.update(dig);
    return {{"name", "Site"}, {"position", {100, 1, -50}}, {"components", {t, d}}};
}

struct Dig : ::testing::Test {
    std::unique_ptr<eng::Runtime> rt;
    void make(json dig = json::object(), json terrain = json::object()) {
        rt = test::serviceRuntime(test::sceneOf({site(std::move(dig), std::move(terrain))}));
    }
    void SetUp() override { make(); }
    eng::SceneObject& obj() { return *rt->scene().resolvePath("/Site"); }
    eng::Terrain& terrain() { return *obj().getComponent<eng::Terrain>(); }
    eng::DiggableGround& ground() { return *obj().getComponent<eng::DiggableGround>(); }
    const eng::HeightField& field() { return terrain().field(); }
    // World point above sample (c, r) of the site at height y.
    glm::vec3 at(int c, int r, float y) { return {100.0f - 5.0f + 0.5f * c, y, -50.0f - 5.0f + 0.5f * r}; }
    float h(int c, int r) { return field().height(c, r); }
};

TEST_F(Dig, ACutLowersTheSamplesUnderTheEdgeToItAndReturnsTheirVolume) {
    // An edge along x from sample 6 to 12 on row 10, 0.3 m below the surface (world y 0.7).
    const float v = ground().cut(at(6, 10, 0.7f), at(12, 10, 0.7f), 0.3f, 100.0f);
    for (int c = 6; c <= 12; ++c) EXPECT_FLOAT_EQ(h(c, 10), -0.3f) << c;
    EXPECT_EQ(h(5, 10), 0.0f);   // beyond the edge's ends
    EXPECT_EQ(h(8, 9), 0.0f);    // beyond its reach across
    EXPECT_NEAR(v, 7 * 0.3f * 0.25f, 1e-5f);
    EXPECT_NEAR(ground().cutVolume(), v, 1e-6);
    EXPECT_NEAR(ground().volumeChange(), -v, 1e-5);
    EXPECT_EQ(field().layers(8, 10)[static_cast<int>(eng::GroundLayer::Gravel)], 255);  // dug ground shows the soil
}

TEST_F(Dig, ACutStopsAtTheSoilFloorTheAreaAndTheVolumeAsked) {
    struct Case {
        const char* what;
        glm::vec3 a, b;
        float maxVolume, volume;
    };
    const std::vector<Case> cases = {
        {"an edge above the ground cuts nothing", at(4, 4, 1.2f), at(8, 4, 1.2f), 10.0f, 0.0f},
        {"an edge 3 m down stops at the floor, 1 m", at(10, 4, -2.0f), at(10, 4, -2.0f), 10.0f, 0.25f},
        {"the volume asked bounds the cut", at(2, 8, 0.0f), at(18, 8, 0.0f), 0.6f, 0.6f},
        {"the outer ring never moves", at(0, 0, 0.0f), at(20, 0, 0.0f), 10.0f, 0.0f},
        {"nothing to take", at(3, 3, 0.0f), at(5, 3, 0.0f), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        make();
        EXPECT_NEAR(ground().cut(c.a, c.b, 0.2f, c.maxVolume), c.volume, 1e-5f) << c.what;
        EXPECT_NEAR(ground().volumeChange(), -c.volume, 1e-5) << c.what;
        EXPECT_GE(field().minHeight(), -1.0f) << c.what;
    }
}

TEST_F(Dig, AnAreaKeepsEditsInsideIt) {
    make({{"areaCenter", {2, 0}}, {"areaSize", {2, 2}}});  // local x 1 … 3, z -1 … 1: columns 12 … 16
    const float v = ground().cut(at(2, 10, 0.0f), at(18, 10, 0.0f), 0.2f, 100.0f);
    EXPECT_NEAR(v, 5 * 1.0f * 0.25f, 1e-5f);
    EXPECT_EQ(h(11, 10), 0.0f);
    EXPECT_EQ(h(12, 10), -1.0f);
    EXPECT_EQ(h(17, 10), 0.0f);
    // A heap asked for outside lands at the area's nearest edge.
    EXPECT_NEAR(ground().deposit(at(2, 10, 0.0f), 0.5f, 0.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(h(12, 10), -1.0f + 2.0f, 1e-5f);
}

TEST_F(Dig, AnEditMovesOnlyTheTilesItTouches) {
    const std::uint64_t far = field().tileRevision(4, 4), near = field().tileRevision(0, 0);
    ground().cut(at(2, 2, 0.5f), at(3, 2, 0.5f), 0.2f, 1.0f);
    EXPECT_NE(field().tileRevision(0, 0), near);
    EXPECT_EQ(field().tileRevision(4, 4), far);
}

TEST_F(Dig, AHeapSettlesToTheAngleOfReposeAndKeepsItsVolume) {
    make({{"reposeDegrees", 30}});
    EXPECT_NEAR(ground().deposit(at(10, 10, 0.0f), 2.0f, 0.0f), 2.0f, 1e-6f);  // all on one sample: an 8 m spike
    EXPECT_NEAR(h(10, 10), 8.0f, 1e-5f);
    int frames = 0;
    while (ground().settling() && frames < 2000) ground().settle(), ++frames;
    EXPECT_FALSE(ground().settling());
    EXPECT_GT(frames, 1);  // a few passes a frame: it slumps over several frames
    const float maxStep = std::tan(glm::radians(30.0f)) * 0.5f;
    float steepest = 0.0f;
    for (int r = 1; r < 20; ++r)
        for (int c = 1; c < 19; ++c) {
            steepest = std::max(steepest, std::abs(h(c, r) - h(c + 1, r)));
            if (r < 19) steepest = std::max(steepest, std::abs(h(c, r) - h(c, r + 1)));
        }
    EXPECT_LE(steepest, maxStep + 1e-3f);
    EXPECT_GT(h(10, 10), 0.5f);  // still a pile, not spread flat
    EXPECT_NEAR(ground().volumeChange(), 2.0, 2.0 * 1e-4);
}

TEST_F(Dig, ATrenchWallSlumpsIntoTheTrenchButNotBelowTheFloor) {
    make({{"reposeDegrees", 40}});
    ground().cut(at(4, 10, -5.0f), at(16, 10, -5.0f), 0.2f, 100.0f);  // 1 m deep, one sample wide
    for (int i = 0; i < 500 && ground().settling(); ++i) ground().settle();
    EXPECT_GT(h(10, 10), -1.0f);  // the walls slid in
    EXPECT_LT(h(10, 10), -0.1f);  // still a trench
    EXPECT_LT(h(10, 9), 0.0f);
    EXPECT_GE(field().minHeight(), -1.0f);
    EXPECT_NEAR(ground().volumeChange(), -ground().cutVolume(), 1e-4);
}

// A session of digging and heaping: a bucket's edge sweeps rows, carries at most 0.4 m³ a
// pass, drops half of it back on a pile and keeps the rest; the pile settles every frame.
double session(eng::DiggableGround& g, const std::function<glm::vec3(int, int, float)>& at) {
    double carried = 0.0;
    for (int pass = 0; pass < 12; ++pass) {
        const int r = 3 + pass;
        const float depth = 0.6f - 0.3f * static_cast<float>(pass % 3) * 0.5f;
        double inBucket = 0.0;
        for (int step = 0; step < 8; ++step) {
            const float x = 2.0f + static_cast<float>(step);
            inBucket += g.cut(at(static_cast<int>(x), r, depth), at(static_cast<int>(x) + 2, r, depth), 0.0f,
                              static_cast<float>(0.4 - inBucket));
            g.settle();
        }
        const float back = static_cast<float>(inBucket * 0.5);
        inBucket -= g.deposit(at(16, 16, 0.0f), back, 1.0f);
        carried += inBucket;
        for (int f = 0; f < 5; ++f) g.settle();
    }
    return carried;
}

TEST_F(Dig, OverASessionWhatTheGroundLostIsWhatWasCarriedOff) {
    const double carried = session(ground(), [&](int c, int r, float y) { return at(c, r, y); });
    ASSERT_GT(carried, 1.0);
    EXPECT_NEAR(-ground().volumeChange(), carried, 0.02 * carried);
    EXPECT_NEAR(ground().cutVolume() - ground().depositedVolume(), carried, 1e-6 * carried + 1e-9);
}

TEST_F(Dig, ReplayingASessionGivesTheSameHeightsBitForBit) {
    auto run = [&] {
        make();
        session(ground(), [&](int c, int r, float y) { return at(c, r, y); });
        return field().digest();
    };
    const std::uint64_t first = run();
    EXPECT_EQ(run(), first);
    make();
    EXPECT_NE(field().digest(), first);  // the digest sees the digging
}

TEST_F(Dig, AGroundGeneratedAfreshStartsANewLedger) {
    ground().cut(at(5, 5, 0.0f), at(9, 5, 0.0f), 0.2f, 10.0f);
    ASSERT_GT(ground().cutVolume(), 0.0);
    terrain().size = {4, 4};  // a smaller array: the old ledger's samples are gone
    terrain().regenerate();
    EXPECT_EQ(ground().volumeChange(), 0.0);
    EXPECT_EQ(ground().cut({100, 2, -50}, {101, 2, -50}, 0.2f, 10.0f), 0.0f);
    EXPECT_EQ(ground().cutVolume(), 0.0);
    EXPECT_EQ(ground().volumeChange(), 0.0);
}

TEST(DiggableGround, BadSettingsAreNamedWithTheObject) {
    {
        const auto errors = test::loadErrors(test::sceneOf({site({{"soilDepth", -1}})}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("/Site: DiggableGround.soilDepth: expected number of 0 or more, got -1"), std::string::npos)
            << errors[0];
    }
    {
        const auto errors = test::loadErrors(test::sceneOf({site({{"material", "mud"}})}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("/Site: DiggableGround.material: expected one of"), std::string::npos) << errors[0];
    }
    eng::LogCapture log;
    auto rt = test::serviceRuntime(test::sceneOf({site({{"reposeDegrees", 95}}),
                                                  {{"name", "Bare"}, {"components", {{{"type", "DiggableGround"}}}}}}));
    EXPECT_TRUE(log.contains("DiggableGround on '/Site': reposeDegrees 95.000000 is outside 1 … 89; using 35")) << log.take();
    EXPECT_TRUE(log.contains("DiggableGround on '/Bare': no Terrain on the same object")) << log.take();
    auto& bare = *rt->scene().resolvePath("/Bare")->getComponent<eng::DiggableGround>();
    EXPECT_EQ(bare.cut({0, 5, 0}, {1, -5, 0}, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(bare.deposit({0, 0, 0}, 1.0f, 1.0f), 0.0f);
    bare.settle();
}

}  // namespace
