// The tractor's tool selector: seven buttons, each mounting one front or rear tool (showing
// it and hiding the rest of its group). Refused while the tractor's engine is off, except for
// the wide bucket.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/Appliances_control.hpp"

namespace game {

class EqTractor : public eng::Script {
public:
    static constexpr const char* TypeName = "EqTractor";

    eng::Ref<eng::SceneObject> baffle;            // rear
    eng::Ref<eng::SceneObject> forks;             // front
    eng::Ref<eng::SceneObject> front_Bucket;      // front
    eng::Ref<eng::SceneObject> front_Lift;        // front
    eng::Ref<eng::SceneObject> rear_Bucket;       // rear
    eng::Ref<eng::SceneObject> rear_Bucket_Wide;  // rear
    eng::Ref<eng::SceneObject> ticks;             // rear
    eng::Ref<Appliances_control> appControl;

    // Button handlers.
    void Front_BucketON();
    void Front_LiftON();
    void ForksON();
    void Rear_BucketON();
    void BaffleON();
    void Rear_Bucket_WideON();
    void TicksON();

    static void reflect(eng::Reflector& r);

private:
    bool engineOff() const;
    void mountFront(const eng::Ref<eng::SceneObject>& tool);
    void mountRear(const eng::Ref<eng::SceneObject>& tool);
};

}  // namespace game
