// Loading each of the game's two scenes (content/scenes/menu.json, gameplay.json) against
// nlohmann's parse of the same bytes: the scene file and every prefab file it instances,
// each read from disk on both sides; goal at most 2x. Loading is SceneLoader::load (read,
// parse, expand prefabs, build every object and component); the load with activation
// (Runtime::loadSceneNow: Awake, OnEnable) is shown too. Thread CPU time, best of kRepeats
// interleaved samples. Also the resident memory the loaded gameplay scene adds.
// Run from the project root: build/release/bench/bench_game_scene_load
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "GameBench.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneRegistry.hpp"

namespace {

using nlohmann::json;

constexpr int kRepeats = 15;

using bench::cpuSeconds;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every prefab file a document instances, and those they instance, once each.
void collectPrefabs(const json& j, std::set<std::string>& files) {
    if (j.is_object()) {
        if (auto it = j.find("prefab"); it != j.end() && it->is_string() && files.insert(it->get<std::string>()).second)
            collectPrefabs(json::parse(readFile(it->get<std::string>())), files);
        for (const auto& [k, v] : j.items()) collectPrefabs(v, files);
    } else if (j.is_array()) {
        for (const auto& v : j) collectPrefabs(v, files);
    }
}

long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct SceneCase {
    int index;
    std::string file;
    std::vector<std::string> files;  // the scene, then its prefabs
    std::size_t bytes = 0;
    std::vector<double> parse, load, activate;
};

}  // namespace

int main() {
    eng::log::setConsoleLevel(eng::LogLevel::Error);
    const game::Module& module = bench::gameModule();
    const eng::TypeRegistry& types = module.types;

    auto makeRuntime = [&module] {
        auto r = std::make_unique<eng::Runtime>(module.types);
        module.stage(*r);
        return r;
    };

    // Memory first, before the loops below leave the allocator holding freed blocks.
    long sceneBytes = 0;
    std::size_t objects = 0;
    {
        auto runtime = makeRuntime();
        const long before = residentBytes();
        runtime->loadSceneNow(1);
        sceneBytes = residentBytes() - before;
        objects = runtime->scene().objects().size();
    }

    std::vector<SceneCase> cases;
    for (const auto& [index, path] : module.scenes) cases.push_back({index, path, {}});
    for (SceneCase& c : cases) {
        std::set<std::string> prefabs;
        collectPrefabs(json::parse(readFile(c.file)), prefabs);
        c.files.push_back(c.file);
        c.files.insert(c.files.end(), prefabs.begin(), prefabs.end());
        for (const std::string& f : c.files) c.bytes += readFile(f).size();
    }

    auto runtime = makeRuntime();
    eng::SceneLoader loader(types, runtime->assets(), false);
    for (int rep = 0; rep < kRepeats; ++rep) {
        for (SceneCase& c : cases) {
            double t0 = cpuSeconds();
            std::size_t nodes = 0;
            for (const std::string& f : c.files) nodes += json::parse(readFile(f)).size();
            c.parse.push_back(cpuSeconds() - t0);
            if (nodes == 0) return 1;

            t0 = cpuSeconds();
            eng::SceneLoader::Result r = loader.load(*runtime->scenes().find(c.index), *runtime, c.index);
            c.load.push_back(cpuSeconds() - t0);
            r = {};

            auto fresh = makeRuntime();
            t0 = cpuSeconds();
            fresh->loadSceneNow(c.index);
            c.activate.push_back(cpuSeconds() - t0);
        }
    }

    using bench::bestOf;
    std::printf("scene load against nlohmann's parse of the same files (scene and prefabs), best of %d interleaved, "
                "thread CPU time\n", kRepeats);
    for (const SceneCase& c : cases) {
        const double parse = bestOf(c.parse), load = bestOf(c.load), activate = bestOf(c.activate);
        std::printf("%-30s %2zu files %7zu bytes  parse %8.1f us  load %8.1f us  ratio %.2fx (goal at most 2x)"
                    "  with activation %8.1f us (%.2fx)\n",
                    c.file.c_str(), c.files.size(), c.bytes, parse * 1e6, load * 1e6, load / parse, activate * 1e6,
                    activate / parse);
    }
    std::printf("resident memory of the loaded gameplay scene (%zu objects): %.2f MB\n", objects, sceneBytes / 1048576.0);
    return 0;
}
