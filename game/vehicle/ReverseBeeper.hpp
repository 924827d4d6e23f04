// The reversing alarm of a wheeled machine: its looped beeper sounds while the machine's body
// moves backwards faster than minSpeed, and falls silent once it has slowed to half that, so
// creeping about the threshold does not chatter. A parked (kinematic) machine never beeps, nor
// does a hidden or switched-off one. It reads the RigidBody on its own object; a missing body
// or Sound costs only the beep, said once in the log.
#pragma once

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/runtime/Script.hpp"
#include "game/PartGuard.hpp"

namespace game {

class ReverseBeeper : public eng::Script {
public:
    static constexpr const char* TypeName = "ReverseBeeper";

    eng::Ref<eng::AudioSource> Sound;  // the looped "reverse_beeper"
    float minSpeed = 0.3f;             // metres per second backwards

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void reflect(eng::Reflector& r);

private:
    eng::Ref<eng::RigidBody> body_;
    PartGuard guard_;
};

}  // namespace game
