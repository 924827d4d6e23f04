// The physics seam: a back end that only records calls serves the runtime and the physics
// components exactly as Bullet does, which shows the interface carries everything.
#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/Reflector.hpp"
#include "support/EngineFixture.hpp"

namespace {

using nlohmann::json;

// Writes to the same journal as the fake back end, so the order of the physics step and the script
// callback shows up in one list.
struct Listener : eng::Script {
    static constexpr const char* TypeName = "Listener";
    void OnTriggerEnter(eng::Collider& other) override { test::journal().push_back("enter " + other.object().name()); }
    static void reflect(eng::Reflector&) {}
};

// Engine types plus the listener, built once on first use. Being static, the registry outlives the
// runtime that is given it.
const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<Listener>();
        return t;
    }();
    return r;
}

// The wheel is on a child with no body of its own, while its body is on the car. The gate is a
// trigger without any body, so the back end gets both kinds of collider.
json carScene() {
    return json{{"format", 1},
                {"objects",
                 json::array({
                     {{"name", "Car"},
                      {"components", json::array({{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}, {{"type", "Listener"}}})},
                      {"children", json::array({{{"name", "Wheel"}, {"components", json::array({{{"type", "WheelCollider"}}})}}})}},
                     {{"name", "Gate"}, {"components", json::array({{{"type", "BoxCollider"}, {"trigger", true}}})}},
                 })}};
}

}  // namespace

TEST(PhysicsSeam, ARecordingBackEndSeesBodiesCollidersWheelsStepsAndDeliversContacts) {
    eng::Runtime rt(types());
    auto owned = std::make_unique<test::FakePhysics>(&rt.contacts());
    // The runtime takes ownership on the next line, so this reference is kept to inspect and feed
    // the fake. It is valid as long as the runtime holds the back end.
    test::FakePhysics& physics = *owned;
    rt.setPhysics(std::move(owned));
    rt.scenes().addInline(0, "seam", carScene());
    rt.loadSceneNow(0);
    // Loading alone registers everything, with no frame run. The body comes before its colliders
    // and the parent before the child, so a collider finds its body already there.
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"addBody /Car", "addCollider /Car BoxCollider",
                                                        "addCollider /Car/Wheel WheelCollider", "addCollider /Gate BoxCollider"}));

    // Contacts come out of the step and reach the running scripts of the target object.
    eng::Scene& scene = rt.scene();
    // The target is the car, which has the listener, and the collider handed over is the gate's: a
    // script is told about the other side.
    physics.queued.push_back({scene.resolvePath("/Car")->ref(), eng::ContactKind::TriggerEnter,
                              scene.resolvePath("/Gate")->getComponent<eng::Collider>()});
    test::journal().clear();
    physics.calls.clear();
    // One fixed step long, so exactly one step is recorded.
    rt.frame(0.02f);
    EXPECT_EQ(physics.calls, std::vector<std::string>{"step"});
    // The contact arrives after the step that produced it, within the same frame.
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"physics", "enter Gate"}));

    physics.calls.clear();
    scene.remove(*scene.resolvePath("/Car"));
    // A frame of zero length runs no fixed step, so only the removals are recorded. The body goes
    // first and its colliders follow.
    rt.frame(0.0f);
    EXPECT_EQ(physics.calls, (std::vector<std::string>{"removeBody /Car", "removeCollider /Car BoxCollider",
                                                        "removeCollider /Car/Wheel WheelCollider"}));
}
