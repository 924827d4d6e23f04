// Shared pieces of the physics tests: a registry with the physics components and a script
// that records every contact callback (and can act on it), and a runtime built from an
// inline scene that can be stepped one physics step at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "support/ServiceFixture.hpp"

namespace physics_test {

using nlohmann::json;

// Appends "<object>:<event>:<other object>" to log() for each callback, then does what its
// field for that event says: "removeSelf", "removeOther", "hideSelf", "hideOther", "throw".
struct Contacts : eng::Script {
    static constexpr const char* TypeName = "Contacts";
    std::string onEnter, onStay, onExit, onCollision;

    static std::vector<std::string>& log() {
        static std::vector<std::string> lines;
        return lines;
    }

    void OnTriggerEnter(eng::Collider& other) override { handle("enter", onEnter, other); }
    void OnTriggerStay(eng::Collider& other) override { handle("stay", onStay, other); }
    void OnTriggerExit(eng::Collider& other) override { handle("exit", onExit, other); }
    void OnCollisionEnter(eng::Collider& other) override { handle("collision", onCollision, other); }

    static void reflect(eng::Reflector& r) {
        r.field("onEnter", &Contacts::onEnter);
        r.field("onStay", &Contacts::onStay);
        r.field("onExit", &Contacts::onExit);
        r.field("onCollision", &Contacts::onCollision);
    }

private:
    void handle(const std::string& event, const std::string& action, eng::Collider& other) {
        log().push_back(object().name() + ":" + event + ":" + other.object().name());
        if (action == "removeSelf") scene().remove(object());
        else if (action == "removeOther") scene().remove(other.object());
        else if (action == "hideSelf") object().setActive(false);
        else if (action == "hideOther") other.object().setActive(false);
        else if (action == "throw") throw std::runtime_error("callback failed on purpose");
    }
};

inline eng::TypeRegistry& registry() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerTerrainTypes(t);
        eng::registerPhysicsTypes(t);
        t.add<Contacts>();
        return t;
    }();
    return r;
}

inline json scene(json objects) { return test::sceneOf(std::move(objects)); }

// A 20 x 1 x 20 static floor whose top face is at y = 0.
inline json ground(const std::string& name = "Ground") {
    return json{{"name", name}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}};
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Contacts::log().clear(); }

    void load(const json& objects) {
        rt = std::make_unique<eng::Runtime>(registry());
        test::load(*rt, scene(objects), "physics-test.json");
        Contacts::log().clear();
    }
    eng::PhysicsScene& world() { return *static_cast<eng::PhysicsScene*>(rt->physics()); }
    eng::SceneObject& obj(const std::string& path) {
        eng::SceneObject* o = rt->scene().resolvePath(path);
        if (!o) throw std::runtime_error("test scene has no " + path);
        return *o;
    }
    template <class T>
    T& comp(const std::string& path) {
        T* c = obj(path).getComponent<T>();
        if (!c) throw std::runtime_error(path + " lacks the component");
        return *c;
    }
    // Runs frames until exactly `n` more physics steps have run.
    void steps(int n) {
        const auto target = world().stepCount() + static_cast<std::uint64_t>(n);
        for (int guard = 0; world().stepCount() < target && guard < 4 * n + 4; ++guard) rt->frame(0.02f);
        ASSERT_EQ(world().stepCount(), target);
    }
    void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        out.swap(Contacts::log());
        return out;
    }
    static int count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::unique_ptr<eng::Runtime> rt;
};

}  // namespace physics_test
