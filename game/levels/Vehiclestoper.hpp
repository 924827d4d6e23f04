// A stopper volume: the first path follower that drives in stops, and the stopper goes.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class Vehiclestoper : public eng::Script {
public:
    static constexpr const char* TypeName = "Vehiclestoper";

    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
