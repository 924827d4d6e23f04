// The menu's tween moves, shared by the menu controller and the entrance animation: widgets
// slide to the x and y of an anchor (read at the request, z kept) on the spring curve, and
// buttons pulse their scale without end.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {
class Tween;
}

namespace game::menu {

inline constexpr float kPulseAmount = 0.3f;

void slideTo(eng::Tween& tween, const eng::Ref<eng::SceneObject>& object, const eng::Ref<eng::SceneObject>& anchor,
             float seconds, float delaySeconds);
// Adds kPulseAmount to the x and y scale and back, quadratic ease-in, ping-pong without end.
void pulse(eng::Tween& tween, const eng::Ref<eng::SceneObject>& object, float secondsPerLeg);

// The three slides both intros open with: the title after 1.5 s, the button columns after 0.6 s.
struct IntroWidgets {
    const eng::Ref<eng::SceneObject>& Title;
    const eng::Ref<eng::SceneObject>& Titleloc;
    const eng::Ref<eng::SceneObject>& Rightbtns;
    const eng::Ref<eng::SceneObject>& Rightbtnsloc;
    const eng::Ref<eng::SceneObject>& Leftbtns;
    const eng::Ref<eng::SceneObject>& Leftbtnsloc;
};
void slideInTitleAndColumns(eng::Tween& tween, const IntroWidgets& w);

}  // namespace game::menu
