// A key that presses an on-screen button: when the key goes down the button is clicked, as a
// tap would, so it acts only while the button could be tapped (shown and interactable). It
// sits on the button's own object, so a control set that is hidden takes its keys with it.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/ui/Button.hpp"

namespace game {

class ButtonKey : public eng::Script {
public:
    static constexpr const char* TypeName = "ButtonKey";

    eng::KeyCode Key = eng::KeyCode::None;
    eng::Ref<eng::Button> Target;

    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
