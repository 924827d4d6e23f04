// The scene loader on arbitrary bytes, read both as a scene file and as a prefab file that a
// scene instances. A load either succeeds or throws SceneLoadError; a good scene is also
// activated (Awake, OnEnable, Start) and run for one frame, as the game would.
// Run from the project root: the seed scenes instance the content's prefabs by path.
#include <nlohmann/json.hpp>

#include "FuzzSupport.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/JsonDocument.hpp"
#include "engine/scene/SceneLoader.hpp"

namespace {

using nlohmann::json;

void loadAndRun(const json& scene) {
    eng::Runtime runtime(fuzz::gameTypes());
    runtime.scenes().addInline(0, "fuzz scene", scene);
    try {
        runtime.loadSceneNow(0);
    } catch (const eng::SceneLoadError&) {
        return;
    }
    runtime.frame(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;
    const std::string text(fuzz::asText(data, size));

    // As a prefab: the file on disk, instanced by a scene that names it.
    const std::filesystem::path prefab = fuzz::scratchFolder() / "prefab.json";
    fuzz::writeFile(prefab, text);
    loadAndRun(json{{"format", 1},
                    {"name", "Instancing"},
                    {"objects", json::array({json{{"name", "Instance"}, {"prefab", prefab.string()}}})}});

    // As a scene.
    json doc;
    try {
        doc = eng::parseJsonDocument(text);
    } catch (const eng::JsonReadError&) {
        return 0;
    }
    loadAndRun(doc);
    return 0;
}
