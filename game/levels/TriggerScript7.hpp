// The snow volume of levels 7 and 16: bucket fill, dump, and the start of part two.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class TriggerScript7 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript7";

    eng::Ref<eng::SceneObject> Snowmesh;     // the snow shown in the bucket
    eng::Ref<eng::SceneObject> Fallingsnow;  // kept for the scene; nothing uses it
    eng::Ref<eng::SceneObject> Snowtrans;    // the truck's load stages, its children in order
    eng::Ref<eng::SceneObject> Snowfountain;
    eng::Ref<eng::SceneObject> snowstorm;
    eng::Ref<eng::SceneObject> lastsnowbox;  // the pile that gave the last bucketful
    eng::Ref<eng::SceneObject> Snowparti;    // kept for the scene; nothing uses it
    float v = 0.0f;                          // loads delivered

    void OnTriggerEnter(eng::Collider& other) override;
    void Snoweffect();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
