// The backhoe's grab worked by holding: each frame its open or close key is held, the grab
// (Ticks) gets one open or close request, which its next frame turns into one step; when both
// keys are let go its working sound stops. On-screen, the two grab controls hold these keys,
// and the grab's own release rule sets the hydraulic pitch back.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/Ticks.hpp"

namespace game {

class GrabHold : public eng::Script {
public:
    static constexpr const char* TypeName = "GrabHold";

    eng::Ref<Ticks> Grab;
    eng::KeyCode OpenKey = eng::KeyCode::None;
    eng::KeyCode CloseKey = eng::KeyCode::None;

    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
