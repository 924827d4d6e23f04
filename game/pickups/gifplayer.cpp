// Interface frame animation.
#include "game/pickups/gifplayer.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"

namespace game {

// Picks the sprite for an interface image from game time alone, with no counter kept between
// updates. Update points Imagebc at its own object, leaves early while there are no frames, and
// otherwise shows the frame chosen by frameAt, whose count must be above zero.
int gifplayer::frameAt(double seconds, float framesPerSecond, int count) {
    // The modulo is taken before truncating, so a fractional rate cycles smoothly.
    double at = std::fmod(seconds * framesPerSecond, static_cast<double>(count));
    // fmod keeps the sign of its dividend: -0.2 s at 5 fps over 4 frames gives -1, which wraps to
    // 3.
    if (at < 0.0) at += count;
    const int index = static_cast<int>(at);
    // Adding count to a tiny negative can round up to count itself.
    return index < count ? index : count - 1;
}

void gifplayer::Update() {
    Imagebc = object().ref();
    if (frames.empty()) {
        if (!warned_) eng::log::warning("gifplayer on '" + object().path() + "' has no frames to show");
        warned_ = true;
        return;
    }
    eng::Image* image = Imagebc->getComponent<eng::Image>();
    if (!image) throw std::runtime_error("gifplayer on '" + object().path() + "' has no Image");
    const int count = static_cast<int>(frames.size());
    image->sprite = frames[static_cast<std::size_t>(frameAt(time().time(), framesPerSecond, count))];
}

void gifplayer::reflect(eng::Reflector& r) {
    r.field("Imagebc", &gifplayer::Imagebc);
    r.field("frames", &gifplayer::frames);
    r.field("framesPerSecond", &gifplayer::framesPerSecond);
}

}  // namespace game
