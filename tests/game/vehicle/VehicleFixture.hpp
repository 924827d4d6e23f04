// Shared pieces of the vehicle tests: the game's test runtime on an inline scene, and store
// helpers for the axis channels.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/store/PrefsStore.hpp"
#include "game/progress/PrefKeys.hpp"
#include "support/GameRun.hpp"

namespace vehicletest {

inline std::unique_ptr<eng::Runtime> runtimeWith(const nlohmann::json& scene, eng::Screen screen = {}) {
    return test::gameRuntime(scene, {}, screen, "vehicle-test");
}

inline void setChannels(eng::PrefsStore& p, float x, float y, float x1, float y1) {
    game::write(p, game::keys::x, x);
    game::write(p, game::keys::y, y);
    game::write(p, game::keys::x1, x1);
    game::write(p, game::keys::y1, y1);
}

inline eng::SceneObject& object(eng::Runtime& rt, const std::string& path) { return test::objectAt(rt, path); }

}  // namespace vehicletest
