// A runtime with the engine's and the platform kits' types, on an inline scene.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "platform/PlatformTypes.hpp"
#include "support/SceneAccess.hpp"

namespace kitstest {

using nlohmann::json;

// Supplies the kit tests with running scenes. The type registry is filled on first use and shared
// by every runtime, while each runtimeWith call makes a new Runtime and loads the given objects as
// scene 0 at once, so at and component can look up paths as soon as it returns.
inline const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r = test::registryOf({eng::registerEngineTypes, platform::registerPlatformTypes});
    return r;
}

// The registry is static and so outlives the runtimes built on it.
inline std::unique_ptr<eng::Runtime> runtimeWith(json objects) {
    auto rt = std::make_unique<eng::Runtime>(types());
    rt->scenes().addInline(0, "kits-test", json{{"format", 1}, {"objects", std::move(objects)}});
    rt->loadSceneNow(0);
    return rt;
}

inline eng::SceneObject& at(eng::Runtime& rt, const std::string& path) { return test::objectAt(rt, path); }

template <class T>
T& component(eng::Runtime& rt, const std::string& path) {
    return test::componentAt<T>(rt, path);
}

}  // namespace kitstest
