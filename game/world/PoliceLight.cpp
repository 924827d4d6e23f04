// Flashing lamps.
#include "game/world/PoliceLight.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Light.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace game {
namespace {

void setIntensity(const std::vector<eng::Ref<eng::SceneObject>>& lights, std::size_t i, float intensity) {
    eng::SceneObject& lamp = *lights[i];
    eng::Light* light = lamp.getComponent<eng::Light>();
    // A lamp without a Light stops the switch with an error naming its index and path.
    if (!light) throw std::runtime_error("PoliceLight.Lights[" + std::to_string(i) + "] '" + lamp.path() + "' has no Light");
    light->intensity = intensity;
}

}  // namespace

void PoliceLight::Update() {
    // Qualified because the field `time` hides the inherited time() method.
    time += eng::Script::time().deltaTime();
    if (time < kSwitchSeconds) return;
    Switch();
    // Restarting from zero drops the overshoot: with 0.1 s frames the switch comes at about 0.3 s,
    // not 0.25.
    time = 0.0f;
}

void PoliceLight::Switch() {
    // Only the two phases switch; any other value (set from outside) leaves lamps and phase be.
    if (value != 0 && value != 1) return;
    const bool lit = value == 1;  // phase 1 lights lamp 0 (or the single lamp)
    if (Lights.size() == 2) {
        setIntensity(Lights, 0, lit ? 1.0f : 0.0f);
        setIntensity(Lights, 1, lit ? 0.0f : 1.0f);
    } else if (Lights.size() == 1) {
        setIntensity(Lights, 0, lit ? 1.0f : 0.0f);
    } else {
        return;
    }
    value = lit ? 0 : 1;
}

void PoliceLight::reflect(eng::Reflector& r) {
    r.field("Lights", &PoliceLight::Lights);
    r.field("time", &PoliceLight::time);
    r.field("value", &PoliceLight::value);
}

}  // namespace game
