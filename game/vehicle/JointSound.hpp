// A moving part's own sound: its looped clip plays while the watched joint turns (its local
// rotation changing faster than minDegreesPerSecond) and stops once the joint has rested for
// a moment, so the short pauses between a player's presses do not cut it off. Whatever turns
// the joint (a key script, a scenario, an animation) is heard the same. A missing Joint or
// Sound costs only the sound, said once in the log.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/PartGuard.hpp"

namespace game {

class JointSound : public eng::Script {
public:
    static constexpr const char* TypeName = "JointSound";
    static constexpr float kRestSeconds = 0.15f;  // still this long and the sound stops

    eng::Ref<eng::SceneObject> Joint;
    eng::Ref<eng::AudioSource> Sound;  // a looped clip, e.g. "body_tip"
    float minDegreesPerSecond = 2.0f;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void reflect(eng::Reflector& r);

private:
    glm::quat last_{1.0f, 0.0f, 0.0f, 0.0f};
    bool seen_ = false;  // last_ holds a pose of the joint
    float still_ = 0.0f;
    PartGuard guard_;
};

}  // namespace game
