// The frame's cost of calling scripts against a bare loop making the same virtual calls
// (FixedUpdate, Update, LateUpdate, as often as the frame makes them) over the same number
// of heap objects laid out like the scene's: each as large as a script with its counter where
// the script's is, allocated between blocks as large as the object that carries it, so both
// loops walk memory with one stride. Scenes of 1,000, 10,000
// and 100,000 scripts, flat and five deep; the goal is at most 1.5x. A scene of scripts that override nothing is set against an empty scene: they
// should cost nothing per frame. Physics is off: its step is not dispatch.
#include <cstdio>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchClock.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/time/Time.hpp"

namespace {

struct Counter : eng::Script {
    static constexpr const char* TypeName = "BenchCounter";
    int n = 0;
    void FixedUpdate() override { ++n; }
    void Update() override { ++n; }
    void LateUpdate() override { ++n; }
    static void reflect(eng::Reflector&) {}
};

struct Idle : eng::Script {
    static constexpr const char* TypeName = "BenchIdle";
    static void reflect(eng::Reflector&) {}
};

// The baseline: the same calls through a vtable, nothing else.
struct Plain {
    virtual ~Plain() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};
// A script's own fields follow the engine's part of it: the bare object keeps its counter at
// the same offset, so both loops touch the same cache lines of each object.
struct BareCounter : Plain {
    char enginePart[sizeof(eng::Script) - sizeof(Plain)] = {};
    int n = 0;
    void FixedUpdate() override { ++n; }
    void Update() override { ++n; }
    void LateUpdate() override { ++n; }
};
static_assert(sizeof(BareCounter) == sizeof(Counter), "the bare object is as large as the script it stands for");
// What the bare loop calls, and the blocks standing for the objects between them.
struct BareScene {
    std::vector<std::unique_ptr<Plain>> scripts;
    std::vector<std::unique_ptr<char[]>> objects;
    explicit BareScene(int n) {
        for (int i = 0; i < n; ++i) {
            objects.push_back(std::make_unique<char[]>(sizeof(eng::SceneObject)));
            scripts.push_back(std::make_unique<BareCounter>());
        }
    }
};

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRepeats = 15;

eng::TypeRegistry& registry() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        t.add<Counter>();
        t.add<Idle>();
        return t;
    }();
    return r;
}

// `scripts` scripts, each on an object `depth` levels down (chains of `depth` objects with
// a script on every level).
template <class S>
std::unique_ptr<eng::Runtime> sceneOf(int scripts, int depth) {
    auto rt = std::make_unique<eng::Runtime>(registry());
    rt->setPhysics(nullptr);
    rt->scenes().addInline(0, "bench", {{"format", 1}, {"objects", nlohmann::json::array()}});
    rt->loadSceneNow(0);
    eng::Scene& s = rt->scene();
    for (int made = 0; made < scripts;) {
        eng::SceneObject* parent = nullptr;
        for (int d = 0; d < depth && made < scripts; ++d, ++made) {
            eng::SceneObject& o = s.createObject("O", parent);
            o.addComponent<S>();
            parent = &o;
        }
    }
    rt->frame(kDt);  // Start()
    return rt;
}

double engineFrames(eng::Runtime& rt, int frames) {
    return bench::timed([&] {
        for (int i = 0; i < frames; ++i) rt.frame(kDt);
    });
}

// Real virtual calls: the compiler sees the one type here and would otherwise guess it and
// inline the calls, which no engine can do for scripts.
__attribute__((optimize("no-devirtualize-speculatively", "no-devirtualize"))) double bareFrames(
    std::vector<std::unique_ptr<Plain>>& objects, int frames) {
    double accumulator = 0.0;
    return bench::timed([&] {
        for (int i = 0; i < frames; ++i) {
            accumulator += kDt;
            while (accumulator >= eng::Time::kFixedDeltaTime - 1e-9) {
                accumulator -= eng::Time::kFixedDeltaTime;
                for (auto& o : objects) o->FixedUpdate();
            }
            for (auto& o : objects) o->Update();
            for (auto& o : objects) o->LateUpdate();
        }
    });
}

}  // namespace

int main() {
    std::printf("frame cost of script callbacks against a bare loop of the same virtual calls\n");
    std::printf("(thread CPU time, interleaved, best of %d)\n", kRepeats);
    struct Case {
        int scripts, depth;
    };
    bool allMet = true;
    for (const Case c : {Case{1000, 1}, Case{10000, 1}, Case{100000, 1}, Case{1000, 5}, Case{10000, 5}, Case{100000, 5}}) {
        const int frames = 2000000 / c.scripts;
        auto rt = sceneOf<Counter>(c.scripts, c.depth);
        BareScene bare(c.scripts);
        std::vector<double> ours, base;
        for (int r = 0; r < kRepeats; ++r) {
            ours.push_back(engineFrames(*rt, frames) / frames);
            base.push_back(bareFrames(bare.scripts, frames) / frames);
        }
        const double ratio = bench::bestOf(ours) / bench::bestOf(base);
        allMet = allMet && ratio <= 1.5;
        std::printf("%6d scripts, %s: %8.2f us/frame, bare loop %8.2f us/frame, ratio %.2fx (goal <= 1.5x)\n",
                    c.scripts, c.depth == 1 ? "flat     " : "five deep", bench::bestOf(ours) * 1e6,
                    bench::bestOf(base) * 1e6, ratio);
    }
    {
        constexpr int kIdle = 10000, frames = 2000;
        auto idle = sceneOf<Idle>(kIdle, 1);
        auto empty = sceneOf<Idle>(0, 1);
        std::vector<double> withIdle, without;
        for (int r = 0; r < kRepeats; ++r) {
            withIdle.push_back(engineFrames(*idle, frames) / frames);
            without.push_back(engineFrames(*empty, frames) / frames);
        }
        const double extra = bench::bestOf(withIdle) - bench::bestOf(without);
        std::printf("%6d scripts overriding nothing: %.3f us/frame, empty scene %.3f us/frame: %.4f ns per script "
                    "(goal: nothing, < 0.05 ns)\n",
                    kIdle, bench::bestOf(withIdle) * 1e6, bench::bestOf(without) * 1e6, extra / kIdle * 1e9);
        allMet = allMet && extra / kIdle < 0.05e-9;
    }
    std::printf("%s\n", allMet ? "all goals met" : "a goal is NOT met");
    return 0;
}
