// Shared test fixture for engine tests: a registry with a few recording scripts and a
// runtime whose scene is built from inline JSON or in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace test {

// Every recorder appends "<label>:<event>" here.
inline std::vector<std::string>& journal() {
    // A local static of an inline function is one object for the whole program, so every source
    // file that includes this header appends to the same journal.
    static std::vector<std::string> j;
    return j;
}

// Lifecycle callbacks and operations all go through note(), so the journal shows their order
// across objects. Give each instance its own label to tell them apart.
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
        // Runs after the note, so whatever the activation journals comes after this "Start". An
        // empty reference is skipped.
        if (showOnStart) showOnStart->setActive(true);
    }
    void Update() override {
        note("Update");
        // The note is already written, so a failing update still shows in the journal.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { note("LateUpdate"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Ping() { note("Ping"); }
    void Add(int n) {
        count += n;
        // Records the argument, not the total: Add(2) twice journals "Add2" twice and raises count
        // by 4.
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
        // The 5 repeats the initial value in the definition below; change both together.
        r.staticField("counterStatic", &Recorder::counterStatic, 5);
        r.staticField("lastStarted", &Recorder::lastStarted);
    }
};
inline int Recorder::counterStatic = 5;
inline eng::Ref<Recorder> Recorder::lastStarted;

// A physics back end that only records what the engine asks of it ("addBody /Car", "step"),
// and hands the contacts a test queues to the runtime's sink after the next step.
struct FakePhysics : eng::PhysicsWorld {
    // Without a sink, queued contacts are dropped at the next step.
    explicit FakePhysics(eng::ContactSink* sink = nullptr) : sink(sink) {}
    struct QueuedContact {
        eng::Ref<eng::SceneObject> target;
        eng::ContactKind kind;
        eng::Ref<eng::Collider> other;
    };
    eng::ContactSink* sink;
    // Belongs to this instance, unlike the global journal, and is not cleared by runtimeWith.
    std::vector<std::string> calls;
    std::vector<QueuedContact> queued;
    int steps = 0;

    // Hands out no handles, so the components keep their own velocities and ask for nothing.
    eng::BodyId addBody(eng::RigidBody& b) override {
        calls.push_back("addBody " + b.object().path());
        return {};
    }
    void removeBody(eng::RigidBody& b) override { calls.push_back("removeBody " + b.object().path()); }
    eng::ColliderId addCollider(eng::Collider& c) override {
        calls.push_back("addCollider " + c.object().path() + " " + std::string(c.typeName()));
        return {};
    }
    void removeCollider(eng::Collider& c) override {
        calls.push_back("removeCollider " + c.object().path() + " " + std::string(c.typeName()));
    }
    void step(float) override {
        ++steps;
        calls.push_back("step");
        journal().push_back("physics");
        auto contacts = std::move(queued);
        for (auto& c : contacts)
            if (c.target && sink) sink->contact(*c.target, c.kind, c.other);
    }
    void sceneUnloaded() override { calls.push_back("sceneUnloaded"); }
};

// Built on first use and kept until the program ends, so it outlives the runtimes that tests
// create from it. Types added through the returned reference stay for later tests.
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
    // Drops what loading journalled along with entries left by earlier tests, so a test sees only
    // what follows. Recorder's static members are not reset here, and creating a second runtime
    // wipes the entries of the first.
    journal().clear();
    return rt;
}

inline nlohmann::json emptyScene() { return nlohmann::json{{"format", 1}, {"objects", nlohmann::json::array()}}; }

}  // namespace test
