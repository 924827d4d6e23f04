// A script for scenarios that test the engine itself (tests/scenarios/engine): it counts its
// entry points, records the input and contacts it sees and offers a field of every kind and
// an operation for every argument kind. Registered by the headless runner only, never by the
// game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"

namespace eng {

class Reflector;
struct Material;
class TypeRegistry;
class SceneObject;

template <class R>
class RecordParts;

class ScenarioProbe : public Script {
public:
    static constexpr const char* TypeName = "ScenarioProbe";
    static void reflect(Reflector& r);

    enum class Mode { Idle, Busy };

    // --- settings (any kind of field a scene can hold) --------------------------------
    int count = 0;
    float speed = 1.0f;
    std::string label;
    bool flag = false;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    KeyCode key = KeyCode::Space;
    Mode mode = Mode::Idle;
    Ref<SceneObject> target;
    Ref<ScenarioProbe> buddy;
    std::vector<Ref<SceneObject>> items;
    std::vector<int> numbers;
    std::shared_ptr<Material> material;
    // A record of named parts, as scripts keep per-wheel or per-part state.
    struct Mark {
        static constexpr const char* RecordName = "Mark";
        std::string label;
        Ref<SceneObject> at;
        glm::vec3 offset{0.0f};
        static void reflect(RecordParts<Mark>& p);
    };
    std::vector<Mark> marks;

    // --- what it saw ----------------------------------------------------------------------
    int starts = 0;
    int updates = 0;
    int fixedUpdates = 0;
    int contacts = 0;
    std::string lastContact;  // "trigger_enter /Other"
    float horizontal = 0.0f;  // the "Horizontal" axis
    int touchCount = 0;
    glm::vec2 touch{0.0f};    // the first touch's position
    bool keyHeld = false;
    int keyDowns = 0;
    int keyUps = 0;
    float realtime = 0.0f;    // realtimeSinceStartup at the last Update
    int draw = -1;            // a random draw in [0, 1000) at Start

    static int total;  // the sum of every Add
    static Ref<ScenarioProbe> _instance;  // the first probe that started

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(Collider& other) override;

    // --- operations -------------------------------------------------------------------
    void Add(int n);
    void Scale(float f);
    void Rename(std::string text);
    void Reset();
    void Say(std::string line);  // writes a log line
    void Fail();                 // throws, as a broken script would
    void Remove();               // removes its object
    void LoadScene(int index);
    // Several parameters and a result; a const one; a static one.
    float Clamp(float value, float low, float high);
    std::string Describe(int n, std::string unit) const;
    static int Twice(int n);

private:
    void recordContact(const char* kind, Collider& other);
};

// The runner's own types (the probe). app/sim calls this next to the engine's and game's.
void registerScenarioTypes(TypeRegistry& registry);

}  // namespace eng
