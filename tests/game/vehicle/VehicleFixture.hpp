// Shared pieces of the vehicle tests: a registry with the engine's and the vehicle scripts'
// types, a runtime built from an inline scene, and store helpers for the axis channels.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "game/GameTypes.hpp"
#include "game/progress/PrefKeys.hpp"

namespace vehicletest {

inline eng::TypeRegistry& registry() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        game::registerVehicleTypes(t);
        return t;
    }();
    return r;
}

inline std::unique_ptr<eng::Runtime> runtimeWith(const nlohmann::json& scene, eng::Screen screen = {}) {
    auto rt = std::make_unique<eng::Runtime>(registry());
    rt->screen() = screen;
    rt->scenes().addInline(0, "vehicle-test", scene);
    rt->loadSceneNow(0);
    return rt;
}

inline void setChannels(eng::PrefsStore& p, float x, float y, float x1, float y1) {
    game::write(p, game::keys::x, x);
    game::write(p, game::keys::y, y);
    game::write(p, game::keys::x1, x1);
    game::write(p, game::keys::y1, y1);
}

inline eng::SceneObject& object(eng::Runtime& rt, const std::string& path) {
    eng::SceneObject* o = rt.scene().resolvePath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

}  // namespace vehicletest
