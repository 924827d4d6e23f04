// Test fixture for the engine services (input, ui, render, audio, tween): a registry with
// every built-in component plus a script whose operations record their calls, and a
// runtime whose scene 0 comes from an inline document.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace test {

struct Handler : eng::Script {
    static constexpr const char* TypeName = "Handler";
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Level(int n) { calls.push_back("Level" + std::to_string(n)); }
    void Speed(float v) { calls.push_back("Speed" + std::to_string(v)); }
    void Say(std::string s) { calls.push_back("Say" + s); }
    void Fail() { throw std::runtime_error("handler failed"); }
    static void reflect(eng::Reflector& r) {
        r.op("Ping", &Handler::Ping);
        r.op("Level", &Handler::Level);
        r.op("Speed", &Handler::Speed);
        r.op("Say", &Handler::Say);
        r.op("Fail", &Handler::Fail);
    }
};

inline eng::TypeRegistry& serviceTypes() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<Handler>();
        return t;
    }();
    return r;
}

inline nlohmann::json sceneOf(nlohmann::json objects) {
    return nlohmann::json{{"format", 1}, {"objects", std::move(objects)}};
}

// Loads `scene` as scene 0 into `rt` now (throws SceneLoadError).
inline void load(eng::Runtime& rt, const nlohmann::json& scene, const std::string& label = "test.json") {
    rt.scenes().addInline(0, label, scene);
    rt.loadSceneNow(0);
}

inline std::unique_ptr<eng::Runtime> serviceRuntime(const nlohmann::json& scene = sceneOf(nlohmann::json::array())) {
    auto rt = std::make_unique<eng::Runtime>(serviceTypes());
    load(*rt, scene);
    return rt;
}

// The errors a scene fails to load with (empty if it loads).
inline std::vector<std::string> loadErrors(const nlohmann::json& scene) {
    eng::Runtime rt(serviceTypes());
    try {
        load(rt, scene);
    } catch (const eng::SceneLoadError& e) {
        return e.errors();
    }
    return {};
}

}  // namespace test
