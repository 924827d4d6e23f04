// Heads-up coin flight and return.
#include "game/pickups/Coinsanimation.hpp"

#include <stdexcept>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "game/progress/Coins.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

void Coinsanimation::Start() {
    animobject->setActive(false);
    // Taken once, before any flight moves the picture; every ReturnCoin flies back to this point.
    orignalpos = animobject->transform().position();
}

void Coinsanimation::Update() {
    if (!coinscollection) return;
    eng::SceneObject& coin = *animobject;
    coin.setActive(true);
    coinssounds->play();
    tween().move(coin, coinsicon->transform().position(), kFlightSeconds);
    // addCoins saturates: a tally of 4 becomes 5, while one at INT_MAX stays there.
    write(prefs(), keys::lvlcoins, addCoins(read(prefs(), keys::lvlcoins), 1));
    // Consumes the request; left raised, it would count another coin and start another flight on
    // each frame.
    coinscollection = false;
    startSequence("ReturnCoin", ReturnCoin());
}

// Timed from the pickup: the return move starts at 0.2 s, a third of the way through the 0.6 s
// flight, with the picture blanked; at about 0.3 s the object is hidden.
eng::Sequence Coinsanimation::ReturnCoin() {
    co_await eng::wait(kBeforeReturnSeconds);
    // Replaces the flight to the icon, which is still running.
    tween().move(*animobject, orignalpos, kReturnSeconds);
    setPictureEnabled(false);
    co_await eng::wait(kBlankSeconds);
    // The Image must be enabled again before the object is hidden, because Update only reactivates
    // the object and the next coin would otherwise fly unseen.
    setPictureEnabled(true);
    animobject->setActive(false);
    eng::log::info("done");
}

// Switches the Image component alone, leaving the object active; an animobject without an Image
// throws.
void Coinsanimation::setPictureEnabled(bool enabled) {
    eng::Image* picture = animobject->getComponent<eng::Image>();
    if (!picture) throw std::runtime_error("Coinsanimation.animobject '" + animobject->path() + "' has no Image");
    picture->setEnabled(enabled);
}

void Coinsanimation::reflect(eng::Reflector& r) {
    r.field("animobject", &Coinsanimation::animobject, {.required = true});
    r.field("coinsicon", &Coinsanimation::coinsicon, {.required = true});
    r.field("orignalpos", &Coinsanimation::orignalpos);
    r.field("coinssounds", &Coinsanimation::coinssounds, {.required = true});
    r.staticField("coinscollection", &Coinsanimation::coinscollection, false);
}

}  // namespace game
