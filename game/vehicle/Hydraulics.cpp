// The shared hydraulic part rules.
#include "game/vehicle/Hydraulics.hpp"

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/SceneHost.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"

namespace game {

eng::Ref<eng::AudioSource> ownAudio(const eng::Script& script, const char* field) {
    eng::Ref<eng::AudioSource> source(script.object().getComponent<eng::AudioSource>());
    source.setOrigin(script.host().origins(), std::string(script.typeName()) + "." + field);
    return source;
}

void turnPart(eng::SceneObject& part, glm::vec3& stored, RotAxis axis, float delta, float min, float max) {
    // The enumerator's number is the index into the vec3, so RotAxis must keep the values 0, 1 and
    // 2 for x, y and z.
    float& a = stored[static_cast<int>(axis)];
    // The angle accumulates in `stored` and is not read back from the transform, since one
    // rotation has several Euler forms. With 29.5 stored, a delta of 1 and a max of 30, the result
    // is 30.
    a += delta;
    if (a < min) a = min;
    else if (a > max) a = max;
    part.transform().setLocalEulerAngles(stored);
}

void slidePart(eng::SceneObject& part, const glm::vec3& target, float maxStep) {
    eng::Transform& t = part.transform();
    t.setLocalPosition(eng::math::moveTowards(t.localPosition(), target, maxStep));
}

KeyMove keyMove(const eng::VirtualInput& in, eng::KeyCode hold, eng::KeyCode direction) {
    if (in.getKey(hold) && in.getKey(direction)) return KeyMove::Move;
    // The hold key is not tested here, so letting go of it first still gives Released once the
    // direction key goes up.
    if (in.getKeyUp(direction)) return KeyMove::Released;
    return KeyMove::None;
}

void aimRam(const eng::Ref<eng::SceneObject>& half1, const eng::Ref<eng::SceneObject>& half2) {
    if (!half1 || !half2) return;
    eng::Transform& a = half1->transform();
    eng::Transform& b = half2->transform();
    // Halves on the same spot have no direction to face: they keep their rotation.
    const glm::vec3 ab = b.position() - a.position();
    // The test is on the squared length, so it skips halves closer than 1e-6 units.
    if (glm::dot(ab, ab) < 1e-12f) return;
    a.setRotation(eng::math::lookRotation(ab, a.up()));
    b.setRotation(eng::math::lookRotation(-ab, b.up()));
}

void easeToward(eng::SceneObject& part, const glm::quat& target, float smooth, float dt) {
    eng::Transform& t = part.transform();
    // With smooth 2 and dt 0.02 the fraction is 0.4. From dt 0.05 on it is 1, so a long frame
    // lands on the target and does not overshoot.
    t.setLocalRotation(eng::math::nlerp(t.localRotation(), target, eng::math::clamp01(smooth * 10.0f * dt)));
}

}  // namespace game
