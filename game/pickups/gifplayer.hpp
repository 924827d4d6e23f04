// Frame-by-frame picture animation for interface images: shows frames[i] on its own
// object's Image, i running at `framesPerSecond` over game time (held while paused).
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Sprite.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class gifplayer : public eng::Script {
public:
    static constexpr const char* TypeName = "gifplayer";

    eng::Ref<eng::SceneObject> Imagebc;  // set to its own object every frame
    std::vector<eng::Sprite> frames;
    float framesPerSecond = 5.0f;

    void Update() override;

    // The frame shown at `seconds` of game time: whole part of (seconds x fps) modulo count.
    static int frameAt(double seconds, float framesPerSecond, int count);

    static void reflect(eng::Reflector& r);

private:
    bool warned_ = false;
};

}  // namespace game
