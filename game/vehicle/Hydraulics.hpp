// The part rules the tractor's and the truck's hydraulic scripts share: a turning part changes
// one stored Euler component within limits, a sliding part moves toward a position and stops on
// it, a key triple (forward, hold, back) drives a part, a ram's two halves face each other, and
// a hinged part eases toward its target rotation.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/vehicle/RotAxis.hpp"

namespace eng {
class Script;
class VirtualInput;
}  // namespace eng

namespace game {

// Reflects a RotAxis setting under its enumerator names.
template <class C>
void rotAxisField(eng::Reflector& r, const char* name, RotAxis C::*member) {
    r.enumField(name, member, {{"XAxis", RotAxis::XAxis}, {"YAxis", RotAxis::YAxis}, {"ZAxis", RotAxis::ZAxis}});
}

// Pitch of a hydraulic sound while a part moves, and once the moving key is let go.
inline constexpr float kWorkingPitch = 1.14f;
inline constexpr float kRestPitch = 1.0f;

// The audio source on the script's own object, taken at start. The handle is named
// "<Type>.<field>", so a scene that gave the object none gets an error naming both.
eng::Ref<eng::AudioSource> ownAudio(const eng::Script& script, const char* field);

// Adds `delta` to the chosen component of `stored`, limited to [min, max] (below min gives min,
// else above max gives max, so unordered limits settle on max), then writes the part's local
// rotation from the stored angles.
void turnPart(eng::SceneObject& part, glm::vec3& stored, RotAxis axis, float delta, float min, float max);

// Moves the part's local position toward `target` by at most `maxStep`, landing exactly on it.
void slidePart(eng::SceneObject& part, const glm::vec3& target, float maxStep);

// What one direction of a key triple does this frame.
enum class KeyMove { None, Move, Released };
// Hold and direction key both held: Move; else the direction key went up: Released.
KeyMove keyMove(const eng::VirtualInput& in, eng::KeyCode hold, eng::KeyCode direction);

// Both directions of a key triple, forward first, with the shared pitch rule. `forward` and
// `backward` take the steps; `pitch(p)` reaches the sound only when the pitch changes, so a
// missing sound does not stop a part that nobody moves.
template <class Forward, class Back, class Pitch>
void runKeyTriple(const eng::VirtualInput& in, eng::KeyCode fwd, eng::KeyCode hold, eng::KeyCode back, Forward&& forward,
                  Back&& backward, Pitch&& pitch) {
    switch (keyMove(in, hold, fwd)) {
        case KeyMove::Move: forward(); pitch(kWorkingPitch); break;
        case KeyMove::Released: pitch(kRestPitch); break;
        case KeyMove::None: break;
    }
    switch (keyMove(in, hold, back)) {
        case KeyMove::Move: backward(); pitch(kWorkingPitch); break;
        case KeyMove::Released: pitch(kRestPitch); break;
        case KeyMove::None: break;
    }
}

// One hydraulic ram: when both halves are set, half 1 faces half 2 (keeping its own up as the
// up reference), then half 2 faces half 1. A pair with an empty half is skipped.
void aimRam(const eng::Ref<eng::SceneObject>& half1, const eng::Ref<eng::SceneObject>& half2);

// The part's local rotation eases toward `target`: normalised lerp with fraction
// smooth x 10 x dt, limited to 0 ... 1.
void easeToward(eng::SceneObject& part, const glm::quat& target, float smooth, float dt);

}  // namespace game
