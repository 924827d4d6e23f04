// Shared test fixture for engine tests: a registry with a few recording scripts and a
// runtime whose scene is built from inline JSON or in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Script.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace test {

// Every recorder appends "<label>:<event>" here.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

struct Recorder : eng::Script {
    static constexpr const char* TypeName = "Recorder";
    std::string label = "r";
    bool throwInUpdate = false;
    int count = 0;
    eng::Ref<eng::SceneObject> showOnStart;
    static int counterStatic;
    static eng::Ref<Recorder> lastStarted;

    void note(const std::string& what) { journal().push_back(label + ":" + what); }
    void Start() override {
        note("Start");
        lastStarted = this;
        if (showOnStart) showOnStart->setActive(true);
    }
    void Update() override {
        note("Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { note("LateUpdate"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Ping() { note("Ping"); }
    void Add(int n) {
        count += n;
        note("Add" + std::to_string(n));
    }
    void Say(std::string s) { note("Say" + s); }

    static void reflect(eng::Reflector& r) {
        r.field("label", &Recorder::label);
        r.field("throwInUpdate", &Recorder::throwInUpdate);
        r.field("count", &Recorder::count);
        r.field("showOnStart", &Recorder::showOnStart);
        r.op("Ping", &Recorder::Ping);
        r.op("Add", &Recorder::Add);
        r.op("Say", &Recorder::Say);
        r.staticField("counterStatic", &Recorder::counterStatic, 5);
        r.staticField("lastStarted", &Recorder::lastStarted);
    }
};
inline int Recorder::counterStatic = 5;
inline eng::Ref<Recorder> Recorder::lastStarted;

struct FakePhysics : eng::PhysicsWorld {
    int steps = 0;
    void step(float) override {
        ++steps;
        journal().push_back("physics");
    }
};

inline eng::TypeRegistry& registry() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        t.add<Recorder>();
        return t;
    }();
    return r;
}

// A runtime with scene 0 loaded from `scene` (a scene document).
inline std::unique_ptr<eng::Runtime> runtimeWith(const nlohmann::json& scene, eng::RuntimeOptions options = {}) {
    auto rt = std::make_unique<eng::Runtime>(registry(), std::move(options));
    rt->scenes().addInline(0, "test-scene", scene);
    rt->loadSceneNow(0);
    journal().clear();
    return rt;
}

inline nlohmann::json emptyScene() { return nlohmann::json{{"format", 1}, {"objects", nlohmann::json::array()}}; }

}  // namespace test
