// The snow volume of the excavator's snow levels: bucket fill and dump (SnowLoading.hpp).
// TriggerScript2 and TriggerScript7 are this with their own last step, each under its name.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class SnowVolume : public eng::Script {
public:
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

protected:
    // A contact that was neither a bucket fill nor a dump.
    virtual void otherContact(eng::Collider& other) = 0;
};

}  // namespace game
