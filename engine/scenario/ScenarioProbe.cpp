/*
 * Binds one script's members to string names and keeps a running record in them of what the engine
 * calls. Callbacks and operations write to the same public fields that reflect registers, so a
 * read by name shows the state left by the latest call. Update overwrites its input snapshots each
 * time, while the counters build up over the life of the probe. The static total and _instance are
 * shared by all probes, so they outlast a single one.
 */
#include "engine/scenario/ScenarioProbe.hpp"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/time/Time.hpp"

namespace eng {

int ScenarioProbe::total = 0;
Ref<ScenarioProbe> ScenarioProbe::_instance;

// The quoted names are separate from the C++ identifiers: renaming a member leaves its registered
// name unchanged until the string is edited too.
void ScenarioProbe::reflect(Reflector& r) {
    r.field("count", &ScenarioProbe::count);
    r.field("speed", &ScenarioProbe::speed);
    r.field("label", &ScenarioProbe::label);
    r.field("flag", &ScenarioProbe::flag);
    r.field("offset", &ScenarioProbe::offset);
    r.field("tint", &ScenarioProbe::tint);
    r.field("key", &ScenarioProbe::key);
    r.enumField("mode", &ScenarioProbe::mode, {{"Idle", Mode::Idle}, {"Busy", Mode::Busy}});
    r.field("target", &ScenarioProbe::target);
    r.field("buddy", &ScenarioProbe::buddy);
    r.field("items", &ScenarioProbe::items);
    r.field("numbers", &ScenarioProbe::numbers);
    r.field("material", &ScenarioProbe::material);
    r.field("marks", &ScenarioProbe::marks);
    r.field("starts", &ScenarioProbe::starts);
    r.field("updates", &ScenarioProbe::updates);
    r.field("fixedUpdates", &ScenarioProbe::fixedUpdates);
    r.field("contacts", &ScenarioProbe::contacts);
    r.field("lastContact", &ScenarioProbe::lastContact);
    r.field("horizontal", &ScenarioProbe::horizontal);
    r.field("touchCount", &ScenarioProbe::touchCount);
    r.field("touch", &ScenarioProbe::touch);
    r.field("keyHeld", &ScenarioProbe::keyHeld);
    r.field("keyDowns", &ScenarioProbe::keyDowns);
    r.field("keyUps", &ScenarioProbe::keyUps);
    r.field("realtime", &ScenarioProbe::realtime);
    r.field("draw", &ScenarioProbe::draw);
    r.op("Add", &ScenarioProbe::Add);
    r.op("Scale", &ScenarioProbe::Scale);
    r.op("Rename", &ScenarioProbe::Rename);
    r.op("Reset", &ScenarioProbe::Reset);
    r.op("Say", &ScenarioProbe::Say);
    r.op("Fail", &ScenarioProbe::Fail);
    r.op("Remove", &ScenarioProbe::Remove);
    r.op("LoadScene", &ScenarioProbe::LoadScene);
    r.op("Clamp", &ScenarioProbe::Clamp);
    r.op("Describe", &ScenarioProbe::Describe);
    r.staticOp("Twice", &ScenarioProbe::Twice);
    r.staticField("total", &ScenarioProbe::total);
    r.staticField("_instance", &ScenarioProbe::_instance);
}

void ScenarioProbe::Start() {
    ++starts;
    // The initial -1 lies outside the drawn range, so it marks a probe whose Start has not run.
    draw = random().range(0, 1000);
    if (!_instance) _instance = this;
}

void ScenarioProbe::Update() {
    ++updates;
    const VirtualInput& in = input();
    horizontal = in.getAxis("Horizontal");
    touchCount = in.touchCount();
    // Calling front() on an empty list is undefined, hence the zero fallback. A real touch at (0,
    // 0) gives the same value; touchCount tells the two apart.
    touch = in.touches().empty() ? glm::vec2(0.0f) : in.touches().front().position;
    keyHeld = in.getKey(key);
    if (in.getKeyDown(key)) ++keyDowns;
    if (in.getKeyUp(key)) ++keyUps;
    realtime = static_cast<float>(time().realtimeSinceStartup());
}

void ScenarioProbe::FixedUpdate() { ++fixedUpdates; }

// All contact kinds share one counter and one text, so a stay after an enter replaces
// "trigger_enter /Other" with "trigger_stay /Other" and leaves contacts at 2.
void ScenarioProbe::recordContact(const char* kind, Collider& other) {
    ++contacts;
    lastContact = std::string(kind) + " " + other.object().path();
}

void ScenarioProbe::OnTriggerEnter(Collider& other) { recordContact("trigger_enter", other); }
void ScenarioProbe::OnTriggerStay(Collider& other) { recordContact("trigger_stay", other); }
void ScenarioProbe::OnTriggerExit(Collider& other) { recordContact("trigger_exit", other); }
void ScenarioProbe::OnCollisionEnter(Collider& other) { recordContact("collision_enter", other); }

namespace {
// Sums saturate rather than wrap, like the game's coins.
int addSaturating(int a, int b) {
    // Widening one operand first keeps the sum out of int arithmetic, where overflow is undefined:
    // INT_MAX + 1 becomes 2147483648 and is clamped back to 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}
}  // namespace

// The two sums drift apart: Reset clears count but not total, and Clamp raises count alone.
void ScenarioProbe::Add(int n) {
    count = addSaturating(count, n);
    total = addSaturating(total, n);
}
void ScenarioProbe::Scale(float f) { speed *= f; }
void ScenarioProbe::Rename(std::string text) { label = std::move(text); }
void ScenarioProbe::Reset() { count = 0; }
void ScenarioProbe::Say(std::string line) { log::info(line); }
void ScenarioProbe::Mark::reflect(RecordParts<Mark>& p) {
    p.part("label", &Mark::label);
    p.part("at", &Mark::at);
    p.part("offset", &Mark::offset);
}

float ScenarioProbe::Clamp(float value, float low, float high) {
    // The check precedes the increment, so a rejected call leaves count as it was. Equal bounds
    // are accepted, and Clamp(5, 0, 3) returns 3.
    if (low > high) throw std::invalid_argument("Clamp: low is above high");
    ++count;
    return value < low ? low : value > high ? high : value;
}
std::string ScenarioProbe::Describe(int n, std::string unit) const { return std::to_string(n) + " " + unit; }
int ScenarioProbe::Twice(int n) { return 2 * n; }

void ScenarioProbe::Fail() { throw std::runtime_error("ScenarioProbe.Fail was called"); }
void ScenarioProbe::Remove() { scene().remove(object()); }
// The lower-case loadScene is a different function, so this does not recurse.
void ScenarioProbe::LoadScene(int index) { loadScene(index); }

void registerScenarioTypes(TypeRegistry& registry) { registry.add<ScenarioProbe>(); }

}  // namespace eng
