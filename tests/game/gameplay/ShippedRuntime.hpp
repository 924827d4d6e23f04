// A runtime on the game's own scenes and asset catalogue, in strict mode, for the tests that
// check the shipped content.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/runtime/EngineTypes.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "platform/PlatformTypes.hpp"
#include "support/SceneAccess.hpp"

namespace shipped {

inline std::filesystem::path projectRoot() {
    const char* root = std::getenv("CONSTRUCTSIM_ROOT");
    return root ? root : ".";
}

inline const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r =
        test::registryOf({eng::registerEngineTypes, platform::registerPlatformTypes, game::registerGameTypes});
    return r;
}

inline std::unique_ptr<eng::Runtime> strictRuntime() {
    auto rt = std::make_unique<eng::Runtime>(types(), eng::RuntimeOptions{.strict = true});
    rt->scenes().setRoot(projectRoot());
    rt->scenes().addFile(0, "content/scenes/menu.json");
    rt->scenes().addFile(1, "content/scenes/gameplay.json");
    eng::readAssetCatalog("content/assets.json", projectRoot(), rt->assets());
    return rt;
}

}  // namespace shipped
