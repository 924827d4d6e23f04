// Scene loading costs, each as a ratio of times measured in the same run:
//  - loading a scene file of 100,000 flat objects against one of 10,000 (goal: at most 12x,
//    a parse and a build linear in the length of the file);
//  - loading a scene file against nlohmann's parse of the same bytes, for objects each with a
//    script, and again with one relative reference per object (goal: at most 2x).
// A load reads the file, parses it with the depth bound, builds the scene and frees the
// document; the parse alone does none of the rest. Best of several runs, thread CPU time.
// Run the release build: build/release/bench/bench_scene_load
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace {
namespace fs = std::filesystem;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kRepeats = 7;

std::string flatObjects(int n) {
    std::string text = R"({"format": 1, "name": "Flat", "objects": [)";
    for (int i = 0; i < n; ++i)
        text += (i ? ",\n" : "\n") + std::string(R"({"name": "Item)") + std::to_string(i) + R"(", "position": [)" +
                std::to_string(i % 100) + ", 0, " + std::to_string(i / 100) + "]}";
    return text + "]}";
}

// Rows of a hundred objects under a parent each, every object with a script; with
// `references`, each script names its previous sibling by a relative path.
std::string scriptedObjects(int n, bool references) {
    std::string text = R"({"format": 1, "name": "Rows", "objects": [)";
    for (int r = 0; r < n / 100; ++r) {
        text += std::string(r ? "," : "") + R"({"name": "Row)" + std::to_string(r) + R"(", "children": [)";
        for (int c = 0; c < 100; ++c) {
            text += std::string(c ? ",\n" : "\n") + R"({"name": "Item)" + std::to_string(c) + R"(", "position": [)" +
                    std::to_string(c) + ", 0, " + std::to_string(r) + R"(], "components": [{"type": "ScenarioProbe", "count": )" +
                    std::to_string(c);
            if (references) text += R"(, "buddy": "../Item)" + std::to_string(c == 0 ? 99 : c - 1) + "\"";
            text += "}]}";
        }
        text += "]}";
    }
    return text + "]}";
}

struct SceneFile {
    fs::path path;
    std::string text;
    SceneFile(const std::string& name, std::string t)
        : path(fs::temp_directory_path() / ("scene-load-bench-" + std::to_string(::getpid()) + "-" + name)), text(std::move(t)) {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~SceneFile() { fs::remove(path); }
};

double loadSeconds(const eng::TypeRegistry& types, const SceneFile& file) {
    double best = 1e9;
    for (int i = 0; i < kRepeats; ++i) {
        eng::Runtime runtime(types);
        runtime.scenes().addFile(0, file.path);
        const double t0 = cpuSeconds();
        runtime.loadSceneNow(0);
        best = std::min(best, cpuSeconds() - t0);
    }
    return best;
}

double parseSeconds(const SceneFile& file) {
    double best = 1e9;
    for (int i = 0; i < kRepeats; ++i) {
        const double t0 = cpuSeconds();
        nlohmann::json doc = nlohmann::json::parse(file.text);
        const double t = cpuSeconds() - t0;
        best = std::min(best, t);
    }
    return best;
}

}  // namespace

int main() {
    eng::TypeRegistry types;
    eng::registerScenarioTypes(types);

    {
        const SceneFile small("10k.json", flatObjects(10000)), large("100k.json", flatObjects(100000));
        const double t10 = loadSeconds(types, small), t100 = loadSeconds(types, large);
        std::printf("flat scene load: 10,000 objects %8.2f ms, 100,000 objects %8.2f ms\n", t10 * 1e3, t100 * 1e3);
        std::printf("  100,000 / 10,000: %.2fx (goal at most 12x)\n", t100 / t10);
    }
    for (bool references : {false, true}) {
        const SceneFile file(references ? "refs.json" : "scripts.json", scriptedObjects(20000, references));
        const double parse = parseSeconds(file), load = loadSeconds(types, file);
        std::printf("20,000 objects with a script%s (%zu bytes): parse %7.2f ms, scene load %7.2f ms\n",
                    references ? " and a relative reference" : "", file.text.size(), parse * 1e3, load * 1e3);
        std::printf("  scene load / nlohmann parse: %.2fx (goal at most 2x)\n", load / parse);
    }
    return 0;
}
