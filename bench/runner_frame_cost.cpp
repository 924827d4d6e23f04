// The headless runner's cost per frame against bare Runtime::frame on the same scene of
// 1,000 objects, each with a script that reads input and time in Update. Reported as ratios
// of the same run (target: a "frames" step at most 1.1x bare frames); an "until" step, which
// evaluates its check after every frame, is shown too.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/scenario/StandInPlatformHooks.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace {
using nlohmann::json;

// This thread's CPU time: other work on a busy machine does not count against either side.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kObjects = 1000;
constexpr int kFrames = 600;
constexpr int kRepeats = 15;

// Ten rows of 99 children under a parent each: 1,000 objects, every one with a probe.
json thousandObjects() {
    json roots = json::array();
    for (int r = 0; r < 10; ++r) {
        json children = json::array();
        for (int c = 0; c < kObjects / 10 - 1; ++c)
            children.push_back({{"name", "Item" + std::to_string(c)},
                                {"position", {c, 0, r}},
                                {"components", {{{"type", "ScenarioProbe"}, {"count", c}}}}});
        roots.push_back({{"name", "Row" + std::to_string(r)},
                         {"components", {{{"type", "ScenarioProbe"}}}},
                         {"children", children}});
    }
    return {{"format", 1}, {"name", "Bench"}, {"objects", roots}};
}

// The least disturbed sample: on a shared machine every disturbance only adds time.
double bestOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Bare: a runtime, the scene loaded, `frames` calls of Runtime::frame.
double bareRun(const eng::TypeRegistry& types, const json& scene, int frames) {
    const double t0 = cpuSeconds();
    eng::Runtime runtime(types);
    runtime.scenes().addInline(0, "bench", scene);
    runtime.loadSceneNow(0);
    for (int i = 0; i < frames; ++i) runtime.frame(1.0f / 60.0f);
    return cpuSeconds() - t0;
}

// The runner playing a scenario with the same scene and these steps.
double runnerRun(const eng::TypeRegistry& types, const json& scene, const json& steps) {
    eng::RunnerConfig config;
    config.types = &types;
    config.makeHooks = [] { return std::make_unique<eng::StandInPlatformHooks>(); };
    std::ostringstream out, err;
    const json doc = {{"scenes", {{"0", scene}}}, {"steps", steps}};
    const double t0 = cpuSeconds();
    eng::ScenarioRunner runner(config, out, err);
    if (!runner.runDocument("bench.json", doc)) std::fprintf(stderr, "%s", err.str().c_str());
    return cpuSeconds() - t0;
}

// Seconds per frame of one sample: the run of kFrames frames less the run of none (set-up
// and loading), each the better of two tries.
template <class Run>
double perFrame(Run run) {
    return (std::min(run(kFrames), run(kFrames)) - std::min(run(0), run(0))) / kFrames;
}

}  // namespace

int main() {
    eng::TypeRegistry types;
    eng::registerScenarioTypes(types);
    const json scene = thousandObjects();

    auto bareRuns = [&](int n) { return bareRun(types, scene, n); };
    auto framesRuns = [&](int n) { return runnerRun(types, scene, json::array({{{"frames", n}}})); };
    auto untilRuns = [&](int n) {
        // Never holds: one check after every one of the n frames.
        return runnerRun(types, scene, json::array({{{"until", "/Row9/Item98.ScenarioProbe.count"}, {"lt", 0},
                                                     {"within", n / 60.0}}}));
    };
    // Interleaved, so a slower moment of the machine touches all three alike.
    std::vector<double> bareSamples, framesSamples, untilSamples;
    for (int i = 0; i < kRepeats; ++i) {
        bareSamples.push_back(perFrame(bareRuns));
        framesSamples.push_back(perFrame(framesRuns));
        untilSamples.push_back(perFrame(untilRuns));
    }
    const double bare = bestOf(bareSamples);
    const double frames = bestOf(framesSamples);
    const double until = bestOf(untilSamples);

    std::printf("scene: %d objects, each with a script; %d frames, best of %d runs, thread CPU time\n", kObjects, kFrames, kRepeats);
    std::printf("bare Runtime::frame     %9.2f us/frame\n", bare * 1e6);
    std::printf("runner \"frames\" step    %9.2f us/frame   ratio %.3fx (target <= 1.1x)\n", frames * 1e6, frames / bare);
    std::printf("runner \"until\" step     %9.2f us/frame   ratio %.3fx (a check after every frame)\n", until * 1e6,
                until / bare);
    return 0;
}
