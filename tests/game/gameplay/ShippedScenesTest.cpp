// The game's own scenes load in strict mode with every asset in the catalogue: no error, no
// warning, no placeholder; and the gameplay scene holds, for each level, the script its
// dispatch row names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "game/gameplay/LevelDispatch.hpp"
#include "platform/PlatformTypes.hpp"
#include "support/SceneAccess.hpp"

namespace {
std::filesystem::path projectRoot() {
    const char* root = std::getenv("CONSTRUCTSIM_ROOT");
    return root ? root : ".";
}

const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r =
        test::registryOf({eng::registerEngineTypes, platform::registerPlatformTypes, game::registerGameTypes});
    return r;
}

std::unique_ptr<eng::Runtime> strictRuntime() {
    auto rt = std::make_unique<eng::Runtime>(types(), eng::RuntimeOptions{.strict = true});
    rt->scenes().setRoot(projectRoot());
    rt->scenes().addFile(0, "content/scenes/menu.json");
    rt->scenes().addFile(1, "content/scenes/gameplay.json");
    eng::readAssetCatalog("content/assets.json", projectRoot(), rt->assets());
    return rt;
}
}  // namespace

TEST(ShippedScenes, BothLoadStrictlyWithoutAWarning) {
    for (int index : {0, 1}) {
        auto rt = strictRuntime();
        eng::LogCapture log;
        try {
            rt->loadSceneNow(index);
        } catch (const eng::SceneLoadError& e) {
            FAIL() << "scene " << index << ":\n" << e.what();
        }
        EXPECT_EQ(log.take(), "") << "scene " << index;
    }
}

TEST(ShippedScenes, EachLevelCarriesTheScriptItsDispatchRowNames) {
    auto rt = strictRuntime();
    rt->loadSceneNow(1);
    for (int level = 0; level < 20; ++level) {
        eng::SceneObject* o = rt->scene().resolvePath("/Levels/Level" + std::to_string(level));
        ASSERT_NE(o, nullptr) << level;
        const std::string want = game::LevelDispatch::row(level)->script;
        bool found = false;
        for (const auto& c : o->components()) found = found || c->typeInfo().name == want;
        EXPECT_TRUE(found) << "Level" << level << " lacks " << want;
    }
}
