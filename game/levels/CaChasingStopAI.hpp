// Holds this car while it stays in an "AIStop" volume; any collider leaving releases it.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class CaChasingStopAI : public eng::Script {
public:
    static constexpr const char* TypeName = "CaChasingStopAI";

    eng::Ref<eng::SceneObject> Ai_;  // kept for the scene; nothing uses it

    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
