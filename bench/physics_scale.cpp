// Our physics world at the game's scale. First the game's real mix: content/scenes/gameplay.json
// is loaded and its levels' bodies counted by kind. Then a world ten times that, every level
// ten times over with its own mix (a driven vehicle, kinematic parts swinging through the
// level, triggers with a script each, static scenery, objects with no physics), all in the
// world at once. Timed, thread CPU time, best of kRounds (worst shown too):
//   load   - every object added, and the first step that puts them in the world;
//   step   - a fixed step with everything moving and the contacts delivered, against Bullet's
//            own work on the same world in the same state (the vehicles and stepSimulation);
//   churn  - a tenth as many bodies again dropped in and removed, each with its step.
// This bench decided that the world runs on Bullet's own broadphase, pair cache and dynamics
// world: our subclasses of them were less than 1.5x faster here.
// Run from the project root: build/release/bench/bench_physics_scale
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameBench.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/Reflector.hpp"

namespace {

constexpr int kRounds = 5;
constexpr int kSteps = 120;
constexpr float kDt = 0.02f;
constexpr int kScale = 10;

// What the physics of one level holds.
struct Mix {
    int objects = 0, dynamic = 0, kinematic = 0;
    int statics = 0, staticTriggers = 0, bodyTriggers = 0, bodySolids = 0, wheels = 0;
    void add(const Mix& m) {
        objects += m.objects, dynamic += m.dynamic, kinematic += m.kinematic, statics += m.statics;
        staticTriggers += m.staticTriggers, bodyTriggers += m.bodyTriggers, bodySolids += m.bodySolids, wheels += m.wheels;
    }
};

Mix mixOf(eng::SceneObject& root) {
    Mix m;
    std::vector<eng::SceneObject*> stack{&root};
    while (!stack.empty()) {
        eng::SceneObject* o = stack.back();
        stack.pop_back();
        ++m.objects;
        if (auto* rb = o->getComponent<eng::RigidBody>()) ++(rb->kinematic ? m.kinematic : m.dynamic);
        for (eng::Collider* c : o->getComponents<eng::Collider>()) {
            const bool onBody = c->attachedRigidBody() != nullptr;
            if (c->shape() == eng::ColliderShape::Wheel) ++m.wheels;
            else if (c->trigger) ++(onBody ? m.bodyTriggers : m.staticTriggers);
            else ++(onBody ? m.bodySolids : m.statics);
        }
        const auto& children = o->transform().children();
        stack.insert(stack.end(), children.begin(), children.end());
    }
    return m;
}

void printMix(const char* name, const Mix& m) {
    std::printf("  %-9s objects %6d  bodies %4d (moving %3d, kinematic %3d)  colliders: static %4d, trigger %4d, "
                "on bodies %4d, riding triggers %3d, wheels %4d\n",
                name, m.objects, m.dynamic + m.kinematic, m.dynamic, m.kinematic, m.statics, m.staticTriggers, m.bodySolids,
                m.bodyTriggers, m.wheels);
}

// The shipped levels' mixes, as the gameplay scene loads them (all twenty are in it).
std::vector<Mix> surveyLevels() {
    eng::Runtime rt(bench::gameModule().types);
    bench::gameModule().stage(rt);
    rt.loadSceneNow(1);
    std::vector<Mix> levels;
    eng::SceneObject* all = rt.scene().resolvePath("/Levels");
    if (!all) return levels;
    std::printf("the game's levels (content/scenes/gameplay.json):\n");
    for (eng::SceneObject* level : all->transform().children()) {
        levels.push_back(mixOf(*level));
        printMix(level->name().c_str(), levels.back());
    }
    return levels;
}

// Counts what the level's triggers hear: the callbacks are part of the work timed.
struct Counter : eng::Script {
    static constexpr const char* TypeName = "ScaleCounter";
    static inline long calls = 0;
    void OnTriggerEnter(eng::Collider&) override { ++calls; }
    void OnTriggerStay(eng::Collider&) override { ++calls; }
    void OnTriggerExit(eng::Collider&) override { ++calls; }
    void OnCollisionEnter(eng::Collider&) override { ++calls; }
    static void reflect(eng::Reflector&) {}
};

eng::TypeRegistry& registry() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<Counter>();
        return t;
    }();
    return r;
}

// One copy of a level at `origin`: the moving bodies are vehicles driving a circle of radius
// 12, the kinematic ones swing on a circle of radius 8, the triggers sit on the vehicles'
// circle, the scenery around it; objects with no physics fill up the level's count.
struct Level {
    eng::SceneObject* root = nullptr;
    glm::vec3 origin{0.0f};
    std::vector<eng::SceneObject*> swinging;
};

eng::SceneObject& box(eng::Scene& s, const std::string& name, eng::SceneObject* parent, glm::vec3 at, glm::vec3 size,
                      bool trigger = false) {
    eng::SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    auto& c = o.addComponent<eng::BoxCollider>();
    c.size = size;
    c.trigger = trigger;
    return o;
}

Level buildLevel(eng::Scene& s, const Mix& m, glm::vec3 origin, int index) {
    Level l;
    l.origin = origin;
    l.root = &s.createObject("Level" + std::to_string(index));
    l.root->transform().setLocalPosition(origin);
    int objects = 1;
    int statics = m.statics, wheels = m.wheels, solids = m.bodySolids, riding = m.bodyTriggers;
    box(s, "Ground", l.root, {0, -0.5f, 0}, {70, 1, 70}), ++objects, --statics;
    for (int i = 0; i < statics; ++i, ++objects) {
        const float a = static_cast<float>(i) * 6.283f / static_cast<float>(std::max(1, statics));
        box(s, "Wall", l.root, {22 * std::cos(a), 1, 22 * std::sin(a)}, {4, 2, 1});
    }
    for (int i = 0; i < m.staticTriggers; ++i, ++objects) {
        const float a = static_cast<float>(i) * 6.283f / static_cast<float>(std::max(1, m.staticTriggers));
        box(s, "Zone", l.root, {12 * std::cos(a), 1, 12 * std::sin(a)}, {3, 2, 3}, true).addComponent<Counter>();
    }
    for (int i = 0; i < m.dynamic; ++i) {
        eng::SceneObject& car = s.createObject("Vehicle", l.root);
        ++objects;
        car.transform().setLocalPosition({12, 1.2f, static_cast<float>(i) * 5});
        auto& rb = car.addComponent<eng::RigidBody>();
        rb.mass = 1500;
        rb.centerOfMass = {0, -0.3f, 0};
        car.addComponent<eng::BoxCollider>().size = {1.8f, 0.6f, 4};
        car.addComponent<Counter>();
        --solids;
        for (int w = 0; w < 4 && wheels > 0; ++w, --wheels, ++objects) {
            eng::SceneObject& wheel = s.createObject(w < 2 ? "Front" : "Rear", &car);
            wheel.transform().setLocalPosition({w % 2 ? 0.9f : -0.9f, -0.3f, w < 2 ? 1.4f : -1.4f});
            auto& wc = wheel.addComponent<eng::WheelCollider>();
            wc.radius = 0.4f;
            if (w < 2) wc.steerAngle = 14.0f;
            else wc.motorTorque = 900.0f;
        }
    }
    for (int i = 0; i < m.kinematic; ++i) {
        eng::SceneObject& part = s.createObject("Arm", l.root);
        ++objects;
        part.transform().setLocalPosition({8, 1.5f, 0});
        part.addComponent<eng::RigidBody>().kinematic = true;
        l.swinging.push_back(&part);
        // This part's share of the solids, wheels and riding triggers left.
        const int left = m.kinematic - i;
        for (int n = (solids + left - 1) / left; n > 0; --n, --solids, ++objects)
            box(s, "Segment", &part, {0, 0, static_cast<float>(n) * 1.2f}, {0.6f, 0.6f, 1.2f});
        for (int n = (riding + left - 1) / left; n > 0; --n, --riding, ++objects)
            box(s, "Scoop", &part, {0, -0.6f, 0}, {1, 0.6f, 1}, true).addComponent<Counter>();
        for (int n = (wheels + left - 1) / left; n > 0; --n, --wheels, ++objects)
            s.createObject("Wheel", &part).addComponent<eng::WheelCollider>();
    }
    // Props, lights, sounds, HUD anchors: a few levels deep, as the levels' own.
    eng::SceneObject* props = nullptr;
    for (; objects < m.objects; ++objects) {
        props = (objects % 8 == 0 || !props) ? &s.createObject("Props", l.root) : &s.createObject("Prop", props);
        props->transform().setLocalPosition({static_cast<float>(objects % 9), 0, static_cast<float>(objects % 7)});
    }
    return l;
}

struct Times {
    double load = 0, step = 0, bare = 0, churn = 0;
    long calls = 0;
};

Times run(const std::vector<Mix>& levels) {
    eng::Runtime rt(registry());
    rt.scenes().addInline(0, "scale", {{"format", 1}, {"objects", nlohmann::json::array()}});
    rt.loadSceneNow(0);
    eng::Scene& s = rt.scene();
    auto& world = *static_cast<eng::PhysicsScene*>(rt.physics());
    auto& bullet = static_cast<eng::BulletWorld&>(world.backend());
    Counter::calls = 0;
    Times t;
    std::vector<Level> built;
    const int copies = static_cast<int>(levels.size()) * kScale;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(copies))));
    t.load = bench::timed([&] {
        for (int i = 0; i < copies; ++i)
            built.push_back(buildLevel(s, levels[static_cast<std::size_t>(i) % levels.size()],
                                       {static_cast<float>(i % side) * 80.0f, 0, static_cast<float>(i / side) * 80.0f}, i));
        world.step(kDt);
    });
    rt.frame(0.0f);  // starts the counters
    int stepIndex = 0;
    auto swing = [&] {
        const float a = static_cast<float>(++stepIndex) * 0.03f;
        for (const Level& l : built)
            for (eng::SceneObject* part : l.swinging) part->transform().setLocalPosition({8 * std::cos(a), 1.5f, 8 * std::sin(a)});
    };
    for (int i = 0; i < kSteps; ++i) {
        swing();
        t.step += bench::timed([&] { world.step(kDt); });
        t.bare += bench::timed([&] { bullet.stepSimulationOnly(kDt); });
    }
    t.step /= kSteps;
    t.bare /= kSteps;
    // A tenth as many bodies as the world holds, dropped onto the levels and taken away.
    int bodies = 0;
    for (const Mix& m : levels) bodies += (m.dynamic + m.kinematic) * kScale;
    const int extra = std::max(1, bodies / 10);
    std::vector<eng::SceneObject*> dropped;
    for (int round = 0; round < 4; ++round) {
        swing();
        t.churn += bench::timed([&] {
            for (int i = 0; i < extra; ++i) {
                const Level& l = built[static_cast<std::size_t>(i * 7 + round) % built.size()];
                eng::SceneObject& o = s.createObject("Crate");
                o.transform().setLocalPosition(l.origin + glm::vec3(12, 0.6f, static_cast<float>(i % 3)));
                o.addComponent<eng::RigidBody>().mass = 50;
                o.addComponent<eng::BoxCollider>();
                dropped.push_back(&o);
            }
            world.step(kDt);
        });
        swing();
        t.churn += bench::timed([&] { world.step(kDt); });
        swing();
        t.churn += bench::timed([&] {
            for (eng::SceneObject* o : dropped) s.remove(*o);
            s.flushRemovals();
            dropped.clear();
            world.step(kDt);
        });
    }
    t.churn /= 4;
    t.calls = Counter::calls;
    return t;
}

}  // namespace

int main() {
    eng::log::setConsoleLevel(eng::LogLevel::Error);
    const std::vector<Mix> levels = surveyLevels();
    if (levels.empty()) {
        std::printf("no /Levels in content/scenes/gameplay.json (run from the project root)\n");
        return 1;
    }
    Mix all;
    for (const Mix& m : levels) all.add(m);
    printMix("all", all);
    Mix world;
    for (int i = 0; i < kScale; ++i) world.add(all);
    std::printf("the bench's world, every level %d times over:\n", kScale);
    printMix("world", world);

    std::vector<Times> samples;
    for (int r = 0; r < kRounds; ++r) samples.push_back(run(levels));
    auto best = [&](double Times::*f) {
        double m = samples.front().*f;
        for (const Times& t : samples) m = std::min(m, t.*f);
        return m;
    };
    auto worst = [&](double Times::*f) {
        double m = samples.front().*f;
        for (const Times& t : samples) m = std::max(m, t.*f);
        return m;
    };
    std::printf("\nthread CPU time, best of %d (worst in brackets)\n", kRounds);
    std::printf("  load            %9.2f ms (%9.2f)\n", best(&Times::load) * 1e3, worst(&Times::load) * 1e3);
    std::printf("  step            %9.1f us (%9.1f)\n", best(&Times::step) * 1e6, worst(&Times::step) * 1e6);
    std::printf("  Bullet's alone  %9.1f us (%9.1f)   ours / Bullet's %5.2fx\n", best(&Times::bare) * 1e6,
                worst(&Times::bare) * 1e6, best(&Times::step) / best(&Times::bare));
    std::printf("  churn           %9.1f us (%9.1f)\n", best(&Times::churn) * 1e6, worst(&Times::churn) * 1e6);
    std::printf("  callbacks       %9ld\n", samples.front().calls);
    return 0;
}
