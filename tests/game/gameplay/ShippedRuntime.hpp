// A runtime on the game's own scenes and asset catalogue, in strict mode, for the tests that
// check the shipped content.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "support/GameRun.hpp"
#include "support/SceneAccess.hpp"

namespace shipped {

inline std::filesystem::path projectRoot() {
    const char* root = std::getenv("CONSTRUCTSIM_ROOT");
    return root ? root : ".";
}

inline const eng::TypeRegistry& types() { return test::gameRegistry(); }

inline std::unique_ptr<eng::Runtime> strictRuntime() {
    auto rt = std::make_unique<eng::Runtime>(types(), eng::RuntimeOptions{.strict = true});
    rt->scenes().setRoot(projectRoot());
    test::gameModule().stage(*rt, projectRoot());
    return rt;
}

}  // namespace shipped
