// The menu's tween moves (see the header).
#include "game/menu/MenuMoves.hpp"

#include "engine/tween/Tween.hpp"

namespace game::menu {

void slideTo(eng::Tween& tween, const eng::Ref<eng::SceneObject>& object, const eng::Ref<eng::SceneObject>& anchor,
             float seconds, float delaySeconds) {
    // Takes the anchor's position once, so an anchor that moves later does not redirect the slide.
    const glm::vec3 target = anchor->transform().position();
    tween.moveXY(*object, {target.x, target.y}, seconds, {.ease = eng::Ease::Spring, .delaySeconds = delaySeconds});
}

// One full pulse takes two legs: 0.7 seconds per leg gives a 1.4 second cycle.
void pulse(eng::Tween& tween, const eng::Ref<eng::SceneObject>& object, float secondsPerLeg) {
    tween.scalePulse(*object, {kPulseAmount, kPulseAmount, 0.0f}, secondsPerLeg,
                     {.ease = eng::Ease::InQuad, .loop = eng::TweenLoop::PingPong});
}

// Counting delays, the columns arrive after 2.6 seconds and the title last, after 3.5.
void slideInTitleAndColumns(eng::Tween& tween, const IntroWidgets& w) {
    slideTo(tween, w.Title, w.Titleloc, 2.0f, 1.5f);
    slideTo(tween, w.Rightbtns, w.Rightbtnsloc, 2.0f, 0.6f);
    slideTo(tween, w.Leftbtns, w.Leftbtnsloc, 2.0f, 0.6f);
}

}  // namespace game::menu
