// A runtime with the engine's and the platform kits' types, on an inline scene.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/scene/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "platform/PlatformTypes.hpp"

namespace kitstest {

using nlohmann::json;

inline const eng::TypeRegistry& types() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        platform::registerPlatformTypes(t);
        return t;
    }();
    return r;
}

inline std::unique_ptr<eng::Runtime> runtimeWith(json objects) {
    auto rt = std::make_unique<eng::Runtime>(types());
    rt->scenes().addInline(0, "kits-test", json{{"format", 1}, {"objects", std::move(objects)}});
    rt->loadSceneNow(0);
    return rt;
}

inline eng::SceneObject& at(eng::Runtime& rt, const std::string& path) {
    eng::SceneObject* o = rt.scene().resolvePath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

template <class T>
T& component(eng::Runtime& rt, const std::string& path) {
    T* c = at(rt, path).getComponent<T>();
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
}

}  // namespace kitstest
