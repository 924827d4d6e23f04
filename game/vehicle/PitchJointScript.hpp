// A pitching joint of the excavator's arm that follows the common joint rule with nothing
// but its own numbers. BoomRotation and dipperRotation are this, each under its own name.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/ArmChannels.hpp"

namespace game {

struct JointSettings;

class PitchJointScript : public eng::Script {
public:
    eng::Ref<eng::SceneObject> ExcavatorSound;

    void Update() override;

    static void reflect(eng::Reflector& r);

protected:
    explicit PitchJointScript(const JointSettings& settings) : settings_(settings) {}

private:
    const JointSettings& settings_;
    ArmChannelReader channels_;
};

}  // namespace game
