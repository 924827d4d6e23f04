// The cost of our physics step against Bullet's own on the same world: a scene with 50
// bodies (boxes, balls and two-part crates), 10 trigger volumes with a script each, and one
// four-wheeled vehicle driving a circle through them. Each iteration times one step of our
// wrapper (scene sync, Bullet, write-back, contacts and callbacks) and then one bare step
// (the vehicle's Bullet update and btDiscreteDynamicsWorld::stepSimulation), so both see
// the same world in the same state. Reported as the ratio of the median step times; the
// target is at most 1.2.
// Beside it, the same world standing on a level's terrain (a 300 m square height field at the
// game's 2 m spacing, hills round a flat middle where the world plays) against the flat box
// ground of the same area, stepped in turn: the ratio is what the height-field ground costs.
// Last, the frame of a dig: the same world on the level's terrain (2 m spacing) with a dig
// site in its middle as the levels have one (a 7 x 6 m mound at 0.5 m spacing), whole
// Runtime frames, one world with a bucket's edge sweeping through the mound every step and a
// pile settling (what BucketDigging asks of the ground), the other on the same ground left
// rigid; the ratio is what digging costs a frame of logic, target at most 1.1.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/terrain/DiggableGround.hpp"

namespace {

using nlohmann::json;

// What a trigger volume's script typically does: look at what came in and count it.
struct ZoneCounter : eng::Script {
    static constexpr const char* TypeName = "ZoneCounter";
    int inside = 0;
    int stays = 0;
    void OnTriggerEnter(eng::Collider& other) override { inside += other.object().compareTag("Untagged") ? 1 : 0; }
    void OnTriggerStay(eng::Collider&) override { ++stays; }
    void OnTriggerExit(eng::Collider&) override { --inside; }
    static void reflect(eng::Reflector& r) { r.field("inside", &ZoneCounter::inside); }
};

json box(float size) { return {{"type", "BoxCollider"}, {"size", {size, size, size}}}; }

json boxGround() {
    return {{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {300, 1, 300}}}}}};
}

json terrainGround() {
    return {{"name", "Ground"},
            {"components",
             {{{"type", "Terrain"}, {"size", {300, 300}}, {"spacing", 2}, {"seed", 5}, {"relief", 14}, {"featureSize", 120},
               {"edgeBlend", 40}, {"flats", {{{"center", {0, 0}}, {"size", {60, 60}}, {"blend", 30}}}}},
              {{"type", "TerrainCollider"}}}}};
}

// The levels' dig site: a fine terrain of its own, a soil mound where the pile stands.
json digSite() {
    return {{"name", "DigSite"},
            {"position", {0, 0.02, 0}},
            {"components",
             {{{"type", "Terrain"}, {"size", {7, 6}}, {"spacing", 0.5}, {"tileCells", 8}, {"layer", "dirt"},
               {"flats", {{{"center", {0, 0}}, {"size", {3, 2.4}}, {"height", 0.8}, {"blend", 1.5}}}}},
              {{"type", "TerrainCollider"}},
              {{"type", "DiggableGround"}, {"soilDepth", 0.8}, {"material", "snow"}, {"reposeDegrees", 34}}}}};
}

json scene(json ground = boxGround(), json extra = nullptr) {
    json objects = json::array();
    objects.push_back(std::move(ground));
    if (!extra.is_null()) objects.push_back(std::move(extra));
    // 50 bodies on a ring of radius 12 to 20, where the vehicle's circle passes.
    for (int i = 0; i < 50; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        const float r = 12.0f + static_cast<float>(i % 5) * 2.0f;
        json o = {{"name", "Body" + std::to_string(i)}, {"position", {r * std::cos(a), 0.6 + (i % 3) * 1.2, r * std::sin(a)}}};
        json comps = {{{"type", "RigidBody"}, {"mass", 20 + i}}};
        if (i % 3 == 0) comps.push_back({{"type", "SphereCollider"}, {"radius", 0.5}});
        else comps.push_back(box(1.0f));
        o["components"] = comps;
        if (i % 5 == 4)  // a crate with a lid: a child collider joining the body
            o["children"] = {{{"name", "Lid"}, {"position", {0, 0.6, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 0.2, 1}}}}}}};
        objects.push_back(o);
    }
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 0.628f;
        objects.push_back({{"name", "Zone" + std::to_string(i)},
                           {"position", {16 * std::cos(a), 1, 16 * std::sin(a)}},
                           {"components",
                            {{{"type", "BoxCollider"}, {"size", {4, 2, 4}}, {"trigger", true}}, {{"type", "ZoneCounter"}}}}});
    }
    auto wheel = [](const char* name, float x, float z) {
        return json{{"name", name},
                    {"position", {x, -0.3, z}},
                    {"components", {{{"type", "WheelCollider"}, {"radius", 0.4}, {"suspensionDistance", 0.3}}}}};
    };
    objects.push_back({{"name", "Car"},
                       {"position", {16, 1.2, 0}},
                       {"components",
                        {{{"type", "RigidBody"}, {"mass", 1500}, {"centerOfMass", {0, -0.3, 0}}},
                         {{"type", "BoxCollider"}, {"size", {1.8, 0.6, 4}}}}},
                       {"children",
                        {wheel("FL", -0.9f, 1.4f), wheel("FR", 0.9f, 1.4f), wheel("RL", -0.9f, -1.4f), wheel("RR", 0.9f, -1.4f)}}});
    return {{"format", 1}, {"name", "PhysicsBench"}, {"objects", objects}};
}

eng::TypeRegistry& registry() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<ZoneCounter>();
        return t;
    }();
    return r;
}

constexpr float dt = 0.02f;

// The bench world loaded, its car driving its circle, 100 steps in (things have landed).
eng::PhysicsScene& startWorld(eng::Runtime& rt, json doc) {
    rt.scenes().addInline(0, "physics-bench", std::move(doc));
    rt.loadSceneNow(0);
    rt.frame(0.0f);  // start the scripts
    auto& world = *static_cast<eng::PhysicsScene*>(rt.physics());
    for (eng::WheelCollider* w : rt.scene().componentsOfType<eng::WheelCollider>()) {
        const bool front = w->object().name()[0] == 'F';
        if (front) w->steerAngle = 12.0f;
        else w->motorTorque = 900.0f;
    }
    for (int i = 0; i < 100; ++i) world.step(dt);
    return world;
}

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_PhysicsStepAgainstBareBullet(benchmark::State& state) {
    eng::Runtime rt(registry());
    eng::PhysicsScene& world = startWorld(rt, scene());
    auto& bullet = static_cast<eng::BulletWorld&>(world.backend());

    // Medians of the per-step times: other work on the machine lands on single steps and
    // would otherwise swing the ratio.
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, bare;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.step(dt);
        const auto t1 = Clock::now();
        bullet.stepSimulationOnly(dt);
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bare.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double oursUs = median(ours);
    const double bareUs = median(bare);
    state.counters["ours_us"] = oursUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = oursUs / bareUs;
    state.counters["ratio_target"] = 1.2;
}
BENCHMARK(BM_PhysicsStepAgainstBareBullet)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_TerrainGroundAgainstBoxGround(benchmark::State& state) {
    eng::Runtime boxRt(registry()), terrainRt(registry());
    eng::PhysicsScene& onBox = startWorld(boxRt, scene(boxGround()));
    eng::PhysicsScene& onTerrain = startWorld(terrainRt, scene(terrainGround()));
    using Clock = std::chrono::steady_clock;
    std::vector<double> box, terrain;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        onBox.step(dt);
        const auto t1 = Clock::now();
        onTerrain.step(dt);
        const auto t2 = Clock::now();
        box.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        terrain.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double boxUs = median(box);
    const double terrainUs = median(terrain);
    state.counters["box_us"] = boxUs;
    state.counters["terrain_us"] = terrainUs;
    state.counters["ratio"] = terrainUs / boxUs;
}
BENCHMARK(BM_TerrainGroundAgainstBoxGround)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_DiggingFrameAgainstRigidGround(benchmark::State& state) {
    eng::Runtime rigidRt(registry()), digRt(registry());
    startWorld(rigidRt, scene(terrainGround(), digSite()));
    startWorld(digRt, scene(terrainGround(), digSite()));
    auto& ground = *digRt.scene().resolvePath("/DigSite")->getComponent<eng::DiggableGround>();
    using Clock = std::chrono::steady_clock;
    std::vector<double> rigid, dug;
    long frame = 0;
    double removed = 0.0;
    long heaps = 0;
    double cutUs = 0, settleUs = 0;
    for (auto _ : state) {
        // The bucket's edge: 1.2 m across, back and forth through the mound once a second,
        // a centimetre deeper each pass; beside it, a load heaped as soon as the last one
        // has settled, so a pile is always settling.
        const float phase = static_cast<float>(frame % 50) / 50.0f;
        const float z = -1.2f + 2.4f * ((frame / 50) % 2 ? 1.0f - phase : phase);
        const float y = 0.8f - 0.01f * static_cast<float>(frame / 50);
        const auto t0 = Clock::now();
        rigidRt.frame(dt);
        const auto t1 = Clock::now();
        removed += ground.cut({-0.6f, y, z}, {0.6f, y, z}, 0.0f, 0.8f);
        if (!ground.settling()) ground.deposit({2.0f, 0.0f, 1.5f}, 0.4f, 1.0f), ++heaps;
        const auto tc = Clock::now();
        ground.settle();
        const auto ts = Clock::now();
        digRt.frame(dt);
        const auto t2 = Clock::now();
        cutUs += std::chrono::duration<double, std::micro>(tc - t1).count();
        settleUs += std::chrono::duration<double, std::micro>(ts - tc).count();
        rigid.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        dug.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        ++frame;
    }
    const double rigidUs = median(rigid);
    const double dugUs = median(dug);
    state.counters["rigid_us"] = rigidUs;
    state.counters["digging_us"] = dugUs;
    state.counters["cut_m3"] = removed;
    state.counters["heaps"] = static_cast<double>(heaps);
    state.counters["cut_us"] = cutUs / static_cast<double>(frame);
    state.counters["settle_us"] = settleUs / static_cast<double>(frame);
    state.counters["ratio"] = dugUs / rigidUs;
    state.counters["ratio_target"] = 1.1;
}
BENCHMARK(BM_DiggingFrameAgainstRigidGround)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
