// Police-style flashing: two lamps take turns, a single lamp blinks. Only a `Lights` array of
// one or two objects is animated; any other size leaves the lamps as the scene set them.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class PoliceLight : public eng::Script {
public:
    static constexpr const char* TypeName = "PoliceLight";
    // Game seconds between switches: a brisk flash that stays readable at any frame rate.
    static constexpr float kSwitchSeconds = 0.25f;

    std::vector<eng::Ref<eng::SceneObject>> Lights;  // one Light each
    float time = 0.0f;                               // seconds since the last switch
    int value = 0;                                   // phase, 0 or 1

    void Update() override;
    // One switch: sets the lamps by the phase and flips it (any other count: nothing).
    void Switch();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
