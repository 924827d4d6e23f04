// The excavator's bucket joint: turns like the other arm joints from "x1", notices the truck's
// detection volume, and empties a loaded bucket when it is rolled fully out. Shares the load
// state with MudCollider through the store ("MudActive", "Triggered", "VehicleSwitch").
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/ArmChannels.hpp"

namespace game {

class BucketRotation : public eng::Script {
public:
    static constexpr const char* TypeName = "BucketRotation";

    eng::Ref<eng::SceneObject> ExcavatorSound;
    eng::Ref<eng::SceneObject> MudImage;
    eng::Ref<eng::SceneObject> dustParticles;
    eng::Ref<eng::SceneObject> MudOnTruck;
    eng::Ref<eng::SceneObject> Path;
    eng::Ref<eng::SceneObject> EndPoint;
    eng::Ref<eng::SceneObject> DrivingCanvas;
    eng::Ref<eng::SceneObject> JoyStick;
    eng::Ref<eng::SceneObject> JoysticCamera;
    eng::Ref<eng::SceneObject> MainCamera;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);

private:
    ArmChannelReader channels_;
    // The bucket reached its rolled-out end this frame.
    void dumpCheck();
    eng::Sequence Delay();
};

}  // namespace game
