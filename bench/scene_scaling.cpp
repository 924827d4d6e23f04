// What one per-object operation costs in scenes of 1,000, 20,000 and 100,000 objects:
// removal, path look-up, sequence start, scene change, physics add and remove, instantiate
// and a frame over a hierarchy as deep as the scene. The goal for each: the cost per object
// at 20,000 (ten times the biggest level) at most 1.5x the cost at 1,000; at 100,000 the
// path look-up within 2x of a bare table's two reads at that size (thread CPU time, sizes
// interleaved, best of N). Physics rows keep the levels' mix: one body for every 50 objects
// (400 bodies among 20,000 objects), so they measure the world the game would have.
// Rows marked "not a goal" explain another: the path look-ups repeated show what is left
// once the index is in cache, i.e. what the first touch of a larger index costs; the floor
// is what any hash index's two reads cost at each size, with no engine around them.
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchClock.hpp"
#include "engine/core/ProbeTable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// With --cold every sample starts from caches emptied of the scene, at every size: the small
// scenes then no longer sit in cache while the large ones do not, which is what separates the
// cost of memory from the cost of the work.
bool gCold = false;
void evictCaches() {
    static std::vector<char> junk(128u << 20);
    for (std::size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
}
template <class Fn>
double measured(Fn&& fn) {
    if (gCold) evictCaches();
    return bench::timed(fn);
}
constexpr int kSizes[] = {1000, 20000, 100000};
// The levels carry about one rigid body for every 50 objects.
constexpr int kObjectsPerBody = 50;
int bodiesAmong(int objects) { return objects / kObjectsPerBody; }

eng::Sequence waitLong() { co_await eng::wait(1e9); }

struct Worker : eng::Script {
    static constexpr const char* TypeName = "BenchWorker";
    bool busy = false;  // a scheduled call and a sequence of its own, as many scripts have
    int n = 0;
    void Start() override {
        if (!busy) return;
        schedule("Ping", 1e6f);
        startSequence("Wait", waitLong());
    }
    void Update() override { ++n; }
    void Ping() { ++n; }
    static void reflect(eng::Reflector& r) { r.op("Ping", &Worker::Ping); }
};

// Takes no per-frame callback: a scene of these costs a frame nothing, so what a frame with
// new objects costs is theirs.
struct Idle : eng::Script {
    static constexpr const char* TypeName = "BenchIdle";
    static void reflect(eng::Reflector&) {}
};

// Reads its world pose and shown flag every frame; the top one turns, so every pose below
// changes every frame.
struct Reader : eng::Script {
    static constexpr const char* TypeName = "BenchReader";
    float sum = 0.0f;
    void Update() override {
        if (!transform().parent()) transform().rotate({0.0f, 0.5f, 0.0f});
        if (object().activeInHierarchy()) sum += transform().position().y;
    }
    static void reflect(eng::Reflector&) {}
};

eng::TypeRegistry& registry() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<Worker>();
        t.add<Reader>();
        t.add<Idle>();
        return t;
    }();
    return r;
}

std::unique_ptr<eng::Runtime> emptyRuntime(bool physics) {
    auto rt = std::make_unique<eng::Runtime>(registry());
    if (!physics) rt->setPhysics(nullptr);
    const nlohmann::json empty = {{"format", 1}, {"objects", nlohmann::json::array()}};
    rt->scenes().addInline(0, "bench", empty);
    rt->scenes().addInline(1, "next", empty);
    rt->loadSceneNow(0);
    return rt;
}

// n top-level objects named Item<i>, each with a script; or n children of one "Root".
std::unique_ptr<eng::Runtime> flatScene(int n, bool underOneRoot = false, bool busy = false) {
    auto rt = emptyRuntime(false);
    eng::Scene& s = rt->scene();
    eng::SceneObject* root = underOneRoot ? &s.createObject("Root") : nullptr;
    for (int i = 0; i < n; ++i) s.createObject("Item" + std::to_string(i), root).addComponent<Worker>().busy = busy;
    rt->frame(kDt);
    return rt;
}

// n objects with an idle script each, and one "Prefab" with a worker, the one copied.
std::unique_ptr<eng::Runtime> idleScene(int n) {
    auto rt = emptyRuntime(false);
    eng::Scene& s = rt->scene();
    s.createObject("Prefab").addComponent<Worker>();
    for (int i = 0; i < n; ++i) s.createObject("Item" + std::to_string(i)).addComponent<Idle>();
    rt->frame(kDt);
    return rt;
}

// One operation on a scene of each size: `prepare` builds (untimed), `run` does `count`
// operations and returns the seconds they took.
struct Operation {
    const char* name;
    std::function<double(int n, int round)> perObject;  // seconds per object for size n
    int rounds = 7;
    bool goal = true;  // false: shown to explain another row
};

// n bodies on a square grid, each with a box, then the step that puts them in the world;
// `spacing` below the box's size makes every body touch its four neighbours. Square, as bodies
// spread over a site: laid along one line they grow Bullet's broadphase tree as deep as the
// line is long, which no level does (physics add then costs 2.7x as much per body at 20,000).
void addBodies(eng::Runtime& rt, int n, bool kinematic = true, float spacing = 3.0f) {
    const int row = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    for (int i = 0; i < n; ++i) {
        eng::SceneObject& o = rt.scene().createObject("Body");
        o.transform().setLocalPosition({static_cast<float>(i % row) * spacing, 0.0f, static_cast<float>(i / row) * spacing});
        o.addComponent<eng::RigidBody>().kinematic = kinematic;
        o.addComponent<eng::BoxCollider>();
    }
    rt.physics()->step(0.02f);
}

double removal(eng::Runtime& rt, int round) {
    eng::Scene& s = rt.scene();
    constexpr int kCount = 40;
    std::vector<eng::SceneObject*> targets;
    const auto& roots = s.roots();
    for (int i = 0; i < kCount; ++i) targets.push_back(roots[(roots.size() / kCount) * i + round]);
    return measured([&] {
               for (eng::SceneObject* o : targets) {
                   s.remove(*o);
                   s.flushRemovals();
               }
           }) / kCount;
}

}  // namespace

// An argument runs only the rows whose name contains it (e.g. `physics`); --cold empties the
// caches before every sample.
int main(int argc, char** argv) {
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cold") == 0) gCold = true;
        else only = argv[i];
    }
    std::vector<std::unique_ptr<eng::Runtime>> flat, children, sequenced, instancing;
    for (int n : kSizes) {
        flat.push_back(flatScene(n));
        children.push_back(flatScene(n, true));
        sequenced.push_back(flatScene(n, false, true));
        instancing.push_back(idleScene(n));
    }
    auto at = [](int n) { return n == 1000 ? 0 : n == 20000 ? 1 : 2; };

    std::vector<Operation> ops;
    ops.push_back({"removal of one top-level object", [&](int n, int round) { return removal(*flat[at(n)], round); }});
    // 2000 look-ups of paths spread over the scene; `repeats` > 1 times the same ones again,
    // with what they read already in cache.
    auto pathLookUps = [&](int n, int round, int repeats) {
        eng::Scene& s = children[at(n)]->scene();
        eng::SceneObject* from = s.resolvePath("/Root/Item0");
        constexpr int kCount = 2000;
        std::vector<std::string> paths;
        for (int i = 0; i < kCount; ++i) paths.push_back((i % 2 ? "/Root/Item" : "../Item") + std::to_string((i * 7919 + round) % n));
        int found = 0;
        auto lookUps = [&] {
            for (const auto& p : paths) found += s.resolvePath(p, from) != nullptr;
        };
        std::vector<double> times;
        for (int r = 0; r < repeats; ++r) times.push_back(r == 0 ? measured(lookUps) : bench::timed(lookUps));
        if (found != kCount * repeats) std::printf("path look-up missed\n");
        return bench::bestOf(times) / kCount;
    };
    ops.push_back({"path look-up among siblings", [&](int n, int round) { return pathLookUps(n, round, 1); }});
    ops.push_back({"  the same look-ups again, index in cache (not a goal)", [&](int n, int round) { return pathLookUps(n, round, 20); }, 7, false});
    // The same names hashed and looked up in a bare table the index's size: a slot of 8 bytes
    // pointing to an entry of 32, the two reads a look-up cannot do without.
    struct Floor {
        std::vector<std::uint64_t> slots;
        std::vector<std::array<std::uint64_t, 4>> entries;
    };
    std::vector<Floor> floors;
    for (int n : kSizes) {
        Floor f;
        f.slots.resize(std::bit_ceil(static_cast<std::size_t>(n) * 4 / 3 + 1));
        f.entries.resize(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < f.slots.size(); ++i) f.slots[i] = eng::probe::mix(i) % static_cast<std::uint64_t>(n);
        floors.push_back(std::move(f));
    }
    ops.push_back({"  floor: two reads a look-up in a bare table, same names (not a goal)", [&](int n, int round) {
                       const Floor& f = floors[at(n)];
                       const std::size_t mask = f.slots.size() - 1;
                       constexpr int kCount = 2000;
                       std::vector<std::string> names;
                       for (int i = 0; i < kCount; ++i) names.push_back("Item" + std::to_string((i * 7919 + round) % n));
                       std::uint64_t sum = 0;
                       const double t = measured([&] {
                           for (const auto& name : names) {
                               const std::uint64_t h = eng::probe::mix(std::hash<std::string_view>{}(name));
                               sum += f.entries[f.slots[h & mask]][1];
                           }
                       });
                       benchmark::DoNotOptimize(sum);
                       return t / kCount;
                   }, 7, false});
    ops.push_back({"sequence start", [&](int n, int) {
                       eng::Runtime& rt = *sequenced[at(n)];
                       auto scripts = rt.scene().componentsOfType<Worker>();
                       constexpr int kCount = 200;
                       const double t = measured([&] {
                           for (int i = 0; i < kCount; ++i)
                               scripts[static_cast<std::size_t>(i) * scripts.size() / kCount]->startSequence("More", waitLong());
                       });
                       for (int i = 0; i < kCount; ++i)
                           scripts[static_cast<std::size_t>(i) * scripts.size() / kCount]->stopSequences("More");
                       return t / kCount;
                   }});
    ops.push_back({"scene change (per object unloaded)", [&](int n, int) {
                       auto rt = flatScene(n, false, true);
                       return measured([&] { rt->loadSceneNow(1); }) / n;
                   }, 5});
    ops.push_back({"physics add (per kinematic body, with its first step)", [&](int n, int) {
                       auto rt = emptyRuntime(true);
                       const int bodies = bodiesAmong(n);
                       return measured([&] { addBodies(*rt, bodies); }) / bodies;
                   }, 5});
    // Moving bodies are also in Bullet's list of bodies it integrates; touching ones are in pairs.
    struct Removal {
        const char* name;
        bool kinematic;
        float spacing;
    };
    for (const Removal& r : {Removal{"physics remove (per kinematic body)", true, 3.0f},
                             Removal{"physics remove (per moving body)", false, 3.0f},
                             Removal{"physics remove (per body touching four others)", false, 0.9f}})
        ops.push_back({r.name, [&, r](int n, int) {
                           auto rt = emptyRuntime(true);
                           eng::Scene& s = rt->scene();
                           const int bodies = bodiesAmong(n);
                           addBodies(*rt, bodies, r.kinematic, r.spacing);
                           std::vector<eng::SceneObject*> all(s.roots().begin(), s.roots().end());
                           return measured([&] {
                                      for (eng::SceneObject* o : all) s.remove(*o);
                                      s.flushRemovals();
                                  }) / bodies;
                       }, 5});
    ops.push_back({"instantiate (with the frame it joins)", [&](int n, int) {
                       eng::Runtime& rt = *instancing[at(n)];
                       eng::SceneObject& prefab = *rt.scene().roots().front();
                       constexpr int kCount = 200;
                       rt.frame(kDt);  // settles what the last round left
                       // The scene's own scripts take no callback, so a frame alone costs the
                       // same at every size and takes out only the frame's fixed part.
                       const double frameAlone = measured([&] { rt.frame(kDt); });
                       std::vector<eng::SceneObject*> made;
                       const double t = measured([&] {
                           for (int i = 0; i < kCount; ++i) made.push_back(&eng::instantiate(prefab, {0, 0, 0}, {1, 0, 0, 0}));
                           rt.frame(kDt);
                       });
                       for (eng::SceneObject* o : made) rt.scene().remove(*o);
                       rt.scene().flushRemovals();
                       return std::max(0.0, t - frameAlone) / kCount;
                   }});
    ops.push_back({"frame over a hierarchy as deep as the scene (per object)", [&](int n, int) {
                       auto rt = emptyRuntime(false);
                       eng::SceneObject* parent = nullptr;
                       for (int i = 0; i < n; ++i) {
                           eng::SceneObject& o = rt->scene().createObject("Link", parent);
                           o.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
                           o.addComponent<Reader>();
                           parent = &o;
                       }
                       rt->frame(kDt);
                       const int frames = std::max(3, 200000 / n);
                       return measured([&] {
                                  for (int i = 0; i < frames; ++i) rt->frame(kDt);
                              }) / frames / n;
                   }, 5});

    std::printf("per-object cost by scene size (thread CPU time, sizes interleaved, best of N%s)\n",
                gCold ? ", caches emptied before every sample" : "");
    bool allMet = true;
    for (const Operation& op : ops) {
        if (only && !std::strstr(op.name, only)) continue;
        std::vector<std::vector<double>> samples(std::size(kSizes));
        for (int r = 0; r < op.rounds; ++r)
            for (std::size_t i = 0; i < std::size(kSizes); ++i) samples[i].push_back(op.perObject(kSizes[i], r));
        const double small = bench::bestOf(samples[0]), mid = bench::bestOf(samples[1]), big = bench::bestOf(samples[2]);
        const double ratio = mid / small;
        if (op.goal) allMet = allMet && ratio <= 1.5;
        std::printf("%-58s 1k %9.3f us  20k %9.3f us  100k %9.3f us  20k/1k %5.2fx%s  100k/1k %5.2fx", op.name, small * 1e6,
                    mid * 1e6, big * 1e6, ratio, op.goal ? " (goal <= 1.5x)" : "               ", big / small);
        std::printf("\n");
    }
    // The look-up at 100,000 against the floor's two reads at 100,000, the two taken in turn
    // so both see the same state of caches and heap, best of 9 each.
    if (!only || std::strstr("path look-up among siblings", only)) {
        const Operation* lookUp = nullptr;
        const Operation* floor = nullptr;
        for (const Operation& op : ops) {
            if (std::strcmp(op.name, "path look-up among siblings") == 0) lookUp = &op;
            if (std::strstr(op.name, "floor:")) floor = &op;
        }
        std::vector<double> lookUps, floors;
        for (int r = 0; r < 9; ++r) {
            lookUps.push_back(lookUp->perObject(kSizes[2], r));
            floors.push_back(floor->perObject(kSizes[2], r));
        }
        const double l = bench::bestOf(lookUps), f = bench::bestOf(floors);
        allMet = allMet && l / f <= 2.0;
        std::printf("path look-up at 100k %9.3f us against the floor's %9.3f us, taken in turn: %5.2fx (goal <= 2x)\n", l * 1e6,
                    f * 1e6, l / f);
    }
    std::printf("%s\n", allMet ? "all goals met" : "a goal is NOT met");
    return 0;
}
