// The pause panel's Recover button: puts the driven machine (`GameController.Presentvahicle`)
// back on its wheels where it last stood safely, then leaves the pause exactly as Resume does.
// This game's own addition to the pause panel, for a machine that rolled over or got stuck;
// the level's rules do not change, so a recovered truck keeps its collision count.
//
// While game time runs, the driven machine's pose is sampled once a second, and once at
// once when another machine becomes the driven one. A sample counts as the safe pose only
// while the machine leans no more than `MaxTilt` from upright and stands over the site (the
// top face of `Site`'s box, down to a metre below it). A machine with no safe pose yet is
// left where it is; the button still resumes.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class BoxCollider;
class Button;
}  // namespace eng

namespace game {

class Recovery : public eng::Script {
public:
    static constexpr const char* TypeName = "Recovery";

    static constexpr float SampleSeconds = 1.0f;

    // --- fields -------------------------------------------------------------------------
    eng::Ref<eng::BoxCollider> Site;      // the flat ground
    eng::Ref<eng::Button> RecoverButton;  // the pause panel's button, which the key clicks
    eng::KeyCode Key = eng::KeyCode::None;
    float MaxTilt = 30.0f;  // degrees

    void Update() override;

    // The button's operation.
    void Recover();

    // The safe pose of the driven machine, if it has one (for tests and the HUD).
    bool hasSafePose() const { return hasPose_; }
    const glm::vec3& safePosition() const { return position_; }

    static void reflect(eng::Reflector& r);

private:
    void sample(eng::SceneObject& machine);
    bool isSafe(const eng::SceneObject& machine) const;

    eng::Ref<eng::SceneObject> watched_;  // the machine the samples belong to
    bool hasPose_ = false;
    glm::vec3 position_{0.0f};
    float heading_ = 0.0f;  // degrees about the world's up axis
    float sinceSample_ = 0.0f;
};

}  // namespace game
