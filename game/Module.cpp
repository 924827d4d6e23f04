// The game module (see the header): the one place the layers' types are registered and the
// scene map and the catalogue path are written.
#include "game/Module.hpp"

#include "engine/runtime/EngineTypes.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "game/GameTypes.hpp"
#include "game/progress/PrefKeys.hpp"
#include "platform/PlatformTypes.hpp"

namespace game {

Module makeModule(TypeRegistration runnerTypes) {
    Module m;
    // Lower layers first: a game type may name an engine or a platform type.
    eng::registerEngineTypes(m.types);
    platform::registerPlatformTypes(m.types);
    registerGameTypes(m.types);
    if (runnerTypes) runnerTypes(m.types);
    m.scenes = {{0, "content/scenes/menu.json"}, {1, "content/scenes/gameplay.json"},
                {2, "content/scenes/yard.json"}};
    m.catalogue = "content/assets.json";
    // What a replay must reach: the balance, the progress and the level the session ended on.
    m.recordedPrefs = {keys::coins.key, keys::Levelunlocked.key, keys::LevelSelected.key};
    m.sound = {keys::sound.key, keys::music.key, {keys::x.key, keys::y.key, keys::x1.key, keys::y1.key}};
    return m;
}

void Module::stage(eng::Runtime& runtime, const std::filesystem::path& root) const {
    for (const auto& [index, path] : scenes) runtime.scenes().addFile(index, path);
    eng::readAssetCatalog(catalogue, root, runtime.assets());
}

}  // namespace game
