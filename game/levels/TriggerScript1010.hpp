// A log volume for a two-log level: two deliveries, the bar in halves.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class TriggerScript1010 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript1010";

    int woodval = 0;                                      // logs delivered
    std::vector<eng::Ref<eng::SceneObject>> Woodintruck;  // shown on the truck, one per delivery
    eng::Ref<eng::SceneObject> woodonroad;                // the log the vehicle holds
    float v = 0.0f;                                       // loads delivered

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
