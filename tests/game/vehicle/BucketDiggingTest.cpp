// The bucket's cutting edge on diggable ground beside the dig cycle: a sweep below the surface
// cuts a trench and fills the bucket; the cycle's dump empties it into the truck's bed (a heap
// riding on the body) or onto the ground (a pile); the cycle's flags run as they do without
// it; the ledger balances; a replay of the session digs the same heights bit for bit. With a
// sound source it thuds as the teeth bite (once a bite) and rumbles as a load lands on the
// ground, and leaves the bed's dump to the level's own sound.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/terrain/DiggableGround.hpp"
#include "engine/terrain/Terrain.hpp"
#include "game/vehicle/BucketDigging.hpp"
#include "game/vehicle/BucketRotation.hpp"
#include "game/vehicle/MudCollider.hpp"

using nlohmann::json;
using namespace game;

namespace {

json obj(const char* name, bool active = true) { return {{"name", name}, {"active", active}}; }
json tagged(const char* name, const char* tag) {
    return {{"name", name}, {"tag", tag}, {"components", json::array({{{"type", "BoxCollider"}}})}};
}

json digScene(bool heard = false) {
    json rotation = {{"type", "BucketRotation"},   {"ExcavatorSound", "/Sound"}, {"MudImage", "/BucketMud"},
                     {"dustParticles", "/DumpDust"}, {"MudOnTruck", "/TruckMud"}, {"Path", "/Path"},
                     {"EndPoint", "/EndPoint"},      {"DrivingCanvas", "/DrivingCanvas"},
                     {"JoyStick", "/JoyStick"},      {"JoysticCamera", "/ArmCamera"},
                     {"MainCamera", "/MainCamera"}};
    json digging = {{"type", "BucketDigging"}, {"Ground", "/Site"}, {"Load", "/BucketMud"}, {"Bed", "/Truck/Bed"},
                    {"BedHeap", "/Heap"},      {"capacity", 2.0},   {"fullHeap", 4.0}};
    if (heard) digging["Sound"] = "/DigSound";
    json mud = {{"type", "MudCollider"}, {"DustParticles", "/DigDust"}, {"MudImage", "/BucketMud"},
                {"SnowFountain", "/SnowFountain"}, {"Snow", "/Snow"}};
    json site = {{"name", "Site"},
                 {"components",
                  {{{"type", "Terrain"}, {"size", {12, 12}}, {"spacing", 0.5}, {"tileCells", 8}},
                   {{"type", "DiggableGround"}, {"soilDepth", 1.0}, {"reposeDegrees", 35}}}}};
    return {{"format", 1},
            {"objects",
             json::array({obj("Sound", false), obj("BucketMud", false), obj("DumpDust", false), obj("TruckMud", false),
                          obj("Path", false), obj("EndPoint", false), obj("DrivingCanvas", false), obj("JoyStick"),
                          obj("ArmCamera"), obj("MainCamera", false), obj("DigDust", false), obj("SnowFountain"),
                          obj("Snow"), site, tagged("Mud", "MudLarge"), tagged("TruckZone", "MudDetection"),
                          {{"name", "Truck"}, {"position", {20, 0, 0}},
                           {"children", json::array({{{"name", "Bed"}, {"position", {0, 1.4, -2}}}})}},
                          {{"name", "Heap"}, {"active", false}},
                          {{"name", "DigSound"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}},
                          {{"name", "Bucket"},
                           {"position", {0, 2, -3}},
                           {"rotation", {20, 0, 0}},
                           {"components", json::array({rotation, digging})},
                           {"children", json::array({{{"name", "DigVolume"}, {"components", json::array({mud})}}})}}})}};
}

struct Digging : ::testing::Test {
    std::unique_ptr<eng::Runtime> rt;
    bool heard = false;
    void SetUp() override {
        rt = vehicletest::runtimeWith(digScene(heard));
        rt->frame(1.0f / 60);
    }
    eng::SceneObject& at(const char* path) { return vehicletest::object(*rt, path); }
    eng::Transform& bucketAt() { return at("/Bucket").transform(); }
    BucketDigging& digging() { return *at("/Bucket").getComponent<BucketDigging>(); }
    eng::DiggableGround& ground() { return *at("/Site").getComponent<eng::DiggableGround>(); }
    eng::Terrain& terrain() { return *at("/Site").getComponent<eng::Terrain>(); }
    int mud() { return read(rt->prefs(), keys::MudActive); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0f / 60);
    }
    // Drags the bucket along z at a height that puts its teeth `depth` m below the flat
    // ground, from z0 to z1 over a second, and lifts it out.
    void sweep(float depth, float z0, float z1) {
        bucketAt().setLocalEulerAngles({20, 0, 0});
        const float drop = bucketAt().transformPoint(digging().teeth).y - bucketAt().position().y;
        for (int i = 0; i <= 60; ++i) {
            bucketAt().setPosition({0.0f, -depth - drop, z0 + (z1 - z0) * static_cast<float>(i) / 60.0f});
            rt->frame(1.0f / 60);
        }
        // The mud volume reports the dig as the bucket meets the site.
        at("/Bucket/DigVolume").getComponent<MudCollider>()->OnTriggerEnter(*at("/Mud").getComponent<eng::Collider>());
        bucketAt().setPosition({0, 3, z1});
        rt->frame(1.0f / 60);
    }
    void overTruck() {
        at("/Bucket").getComponent<BucketRotation>()->OnTriggerEnter(*at("/TruckZone").getComponent<eng::Collider>());
        bucketAt().setPosition({20, 3.2f, -0.3f});
        rt->frame(1.0f / 60);
    }
    void rollOut() {
        bucketAt().setLocalEulerAngles({302, 0, 0});
        vehicletest::setChannels(rt->prefs(), 0, 0, -1, 0);
        rt->frame(1.0f / 60);
        vehicletest::setChannels(rt->prefs(), 0, 0, 0, 0);
        rt->frame(1.0f / 60);
    }
};

TEST_F(Digging, ASweepBelowTheSurfaceCutsATrenchAndFillsTheBucket) {
    sweep(0.3f, -2.0f, 2.0f);
    EXPECT_EQ(mud(), 1);  // the cycle's own dig, as ever
    EXPECT_TRUE(at("/BucketMud").activeSelf());
    // The trench: lowered under the path, untouched beside it.
    for (float z = -1.5f; z <= 1.5f; z += 0.5f) EXPECT_LT(terrain().heightAt(0.0f, z), -0.05f) << z;
    EXPECT_EQ(terrain().heightAt(3.0f, 0.0f), 0.0f);
    EXPECT_GT(digging().carried, 0.2f);
    EXPECT_LE(digging().carried, 2.0f + 1e-6f);  // never more than the bucket holds
    EXPECT_NEAR(-ground().volumeChange(), digging().carried, 0.02 * digging().carried);
}

TEST_F(Digging, AnEdgeAboveTheGroundCutsNothing) {
    const std::uint64_t before = terrain().field().digest();
    sweep(-0.2f, -2.0f, 2.0f);
    EXPECT_EQ(digging().carried, 0.0f);
    EXPECT_EQ(terrain().field().digest(), before);
    EXPECT_EQ(mud(), 1);  // the dig cycle does not look at the ground
}

TEST_F(Digging, TheDumpAtTheTruckFillsTheBedWithAHeapThatRidesOnTheBody) {
    sweep(0.3f, -2.0f, 2.0f);
    const float load = digging().carried;
    overTruck();
    rollOut();
    EXPECT_EQ(mud(), 0);  // the cycle's dump, as ever
    EXPECT_TRUE(at("/TruckMud").activeSelf());
    EXPECT_EQ(read(rt->prefs(), keys::VehicleSwitch), 1);
    EXPECT_EQ(digging().carried, 0.0f);
    EXPECT_FLOAT_EQ(digging().bedVolume, load);
    eng::SceneObject& heap = at("/Truck/Bed/Heap");  // moved onto the body
    EXPECT_TRUE(heap.activeSelf());
    EXPECT_FLOAT_EQ(heap.transform().localScale().y, load / 4.0f);
    // Tipping the body carries the heap with it.
    const glm::vec3 level = heap.transform().position();
    at("/Truck/Bed").transform().setLocalEulerAngles({-40, 0, 0});
    EXPECT_GT(heap.transform().position().y, level.y + 0.5f);
    // Whole session: what the ground lost is in the bed and the bucket.
    EXPECT_NEAR(-ground().volumeChange(), digging().bedVolume + digging().carried, 0.02 * load);
    frames(125);
    EXPECT_EQ(mud(), 2);
    // A second load adds to the heap.
    sweep(0.3f, 2.0f, -2.0f);
    const float second = digging().carried;
    ASSERT_GT(second, 0.0f);
    overTruck();
    rollOut();
    EXPECT_FLOAT_EQ(digging().bedVolume, load + second);
    EXPECT_NEAR(-ground().volumeChange(), digging().bedVolume, 0.02 * (load + second));
}

TEST_F(Digging, ADumpOffTheTruckHeapsAPileThatSettles) {
    sweep(0.4f, -2.0f, 0.0f);
    const float load = digging().carried;
    ASSERT_GT(load, 0.2f);
    bucketAt().setPosition({-3, 1.5f, 3});
    rt->frame(1.0f / 60);
    rollOut();
    // All of it out; the rolled-out bucket may scrape a crumb off the top of its own pile.
    EXPECT_LT(digging().carried, 0.01f * load);
    EXPECT_EQ(digging().bedVolume, 0.0f);
    EXPECT_FALSE(at("/Truck/Bed/Heap").activeSelf());
    EXPECT_FALSE(at("/TruckMud").activeSelf());  // an air dump loads nothing, as ever
    const glm::vec3 teeth = bucketAt().transformPoint(digging().teeth);
    EXPECT_GT(terrain().heightAt(teeth.x, teeth.z), 0.1f);
    frames(300);  // the pile slumps while the bucket works on
    EXPECT_FALSE(ground().settling());
    EXPECT_NEAR(-ground().volumeChange(), digging().carried, 0.02 * load);  // all of it back in the ground
}

// One scripted session: two sweeps, one load into the bed, one onto the ground.
std::uint64_t session(Digging& d) {
    d.sweep(0.35f, -2.0f, 2.0f);
    d.overTruck();
    d.rollOut();
    d.frames(125);
    d.sweep(0.5f, 1.0f, -2.5f);
    d.bucketAt().setPosition({-2, 1.5f, 2});
    d.frames(1);
    d.rollOut();
    d.frames(200);
    return d.terrain().field().digest();
}

TEST_F(Digging, AReplayOfTheSessionDigsTheSameHeightsBitForBit) {
    const std::uint64_t first = session(*this);
    const std::uint64_t untouched = [] {
        auto fresh = vehicletest::runtimeWith(digScene());
        return fresh->scene().resolvePath("/Site")->getComponent<eng::Terrain>()->field().digest();
    }();
    EXPECT_NE(first, untouched);
    SetUp();
    EXPECT_EQ(session(*this), first);
}

// The same digging with its sound source wired, and a physics step taken with the bucket
// held high: teeth first seen in the ground were never heard going in.
struct HeardDigging : Digging {
    void SetUp() override {
        heard = true;
        Digging::SetUp();
        frames(2);
    }
    // The clips played since the last call, in order.
    std::vector<std::string> heardClips() {
        std::vector<std::string> out;
        for (const auto& shot : at("/DigSound").getComponent<eng::AudioSource>()->takeOneShots()) out.push_back(shot.clip.name);
        return out;
    }
    // The middle of the bucket's teeth at `point` (the edge level, along x), for a frame.
    void teethTo(const glm::vec3& point) {
        bucketAt().setLocalEulerAngles({20, 0, 0});
        const glm::vec3 reach = bucketAt().transformPoint(digging().teeth) - bucketAt().position();
        bucketAt().setPosition(point - reach);
        rt->frame(1.0f / 60);
    }
    // `depth` m into the flat ground at (x, z); negative: above it.
    void holdAt(float depth, float z, float x = 0.0f) { teethTo({x, -depth, z}); }
    // The highest ground under an edge centred at (x, z).
    float groundUnderTeeth(float z, float x = 0.0f) {
        const float half = digging().teethWidth * 0.5f;
        return std::max({terrain().heightAt(x - half, z), terrain().heightAt(x, z), terrain().heightAt(x + half, z)});
    }
};

using Clips = std::vector<std::string>;

TEST_F(HeardDigging, TheTeethThudOnceABiteHoweverLongTheyCut) {
    // Down into the ground and a second of cutting along it, step after step.
    for (int i = 0; i <= 60; ++i) holdAt(0.3f, -2.0f + 4.0f * static_cast<float>(i) / 60.0f);
    ASSERT_GT(digging().carried, 0.2f);
    EXPECT_EQ(heardClips(), Clips{"bucket_hit"});
    // Held still in its cut (cutting nothing), slid sideways through fresh ground, and rocked
    // a hair out of the ground it rests on and back in: still the one bite.
    for (int i = 0; i < 10; ++i) holdAt(0.3f, 2.0f);
    for (int i = 0; i <= 20; ++i) holdAt(0.3f, 2.0f, std::sin(static_cast<float>(i) * 0.3f));
    for (int i = 0; i <= 20; ++i) teethTo({0.0f, groundUnderTeeth(2.0f) + (i % 2 ? 0.02f : -0.02f), 2.0f});
    EXPECT_EQ(heardClips(), Clips{});
    // Lifted clear and brought down again beyond the trench: a new bite.
    for (int i = 0; i < 3; ++i) holdAt(-0.5f, 4.0f);
    EXPECT_EQ(heardClips(), Clips{});
    holdAt(0.1f, 4.0f);
    holdAt(0.1f, 4.0f);
    EXPECT_EQ(heardClips(), Clips{"bucket_hit"});
}

TEST_F(HeardDigging, TeethOverTheGroundAreSilent) {
    sweep(-0.2f, -2.0f, 2.0f);
    sweep(-0.02f, -2.0f, 2.0f);  // grazing it
    EXPECT_EQ(heardClips(), Clips{});
    EXPECT_EQ(digging().carried, 0.0f);
}

struct DumpCase {
    const char* name;
    bool overTheTruck;
    Clips heard;  // from the bite on
};
std::ostream& operator<<(std::ostream& o, const DumpCase& c) { return o << c.name; }

struct HeardDumps : HeardDigging, ::testing::WithParamInterface<DumpCase> {};

TEST_P(HeardDumps, ALoadLandingOnTheGroundRumblesAndTheBedIsLeftToTheLevel) {
    sweep(0.4f, -2.0f, 0.0f);
    ASSERT_GT(digging().carried, 0.2f);
    if (GetParam().overTheTruck) {
        overTruck();
    } else {
        bucketAt().setPosition({-3, 1.5f, 3});
        rt->frame(1.0f / 60);
    }
    rollOut();
    EXPECT_LT(digging().carried, 0.01f);  // out, wherever it went
    EXPECT_EQ(heardClips(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeardDumps,
                         ::testing::Values(DumpCase{"OntoTheGround", false, {"bucket_hit", "dirt_dump"}},
                                           DumpCase{"IntoTheBed", true, {"bucket_hit"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Heard or not, the digging is the same: the sound only listens.
TEST_F(Digging, WiredToASoundItDigsTheSameHeightsBitForBit) {
    const std::uint64_t silent = session(*this);
    heard = true;
    SetUp();
    EXPECT_EQ(session(*this), silent);
}

}  // namespace
