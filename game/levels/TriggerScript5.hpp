// The log volume of levels 5, 9, 13 and 18: three deliveries, the bar in thirds.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class TriggerScript5 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript5";

    int woodval = 0;                                      // logs delivered
    std::vector<eng::Ref<eng::SceneObject>> Woodintruck;  // shown on the truck, one per delivery
    eng::Ref<eng::SceneObject> woodonroad;                // the log the vehicle holds
    float v = 0.0f;                                       // loads delivered

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
