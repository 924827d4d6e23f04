// The tractor's front lift tool: two arms that slide between a forward and a back position,
// each on its own key triple, setting the pitch of the tractor's shared hydraulic sound.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/KeyCode.hpp"
#include "game/vehicle/RearArron.hpp"

namespace game {

class FrontLift : public eng::Script {
public:
    static constexpr const char* TypeName = "FrontLift";
    using Key = eng::KeyCode;

    eng::Ref<eng::SceneObject> targetA_L, targetB_R;
    float speed = 0.0f;  // distance units per second, both arms
    Key KeyFOR_L = Key::None, KeyAB_L = Key::None, KeyBAK_L = Key::None;
    glm::vec3 forwardPos_L{0.0f}, rearPos_L{0.0f};
    Key KeyFOR_R = Key::None, KeyAB_R = Key::None, KeyBAK_R = Key::None;
    glm::vec3 forwardPos_R{0.0f}, rearPos_R{0.0f};
    eng::Ref<RearArron> soundG;

    void Update() override;

    // One frame's slide step; called from Update only.
    void FrontliftupL();
    void FrontliftdowenL();
    void FrontliftupR();
    void FrontliftdowenR();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
