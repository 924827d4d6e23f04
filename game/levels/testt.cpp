// Spawns a copy of each snow template, unrotated, at its place.
#include "game/levels/testt.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void testt::Start() {
    Instance = this;
}

void testt::OnTriggerEnter(eng::Collider& other) {
    if (tagged(other, "Burf")) BurfShow();
}

void testt::BurfShow() {
    // Nothing limits the copies: every call adds two more.
    const glm::quat unrotated{1.0f, 0.0f, 0.0f, 0.0f};
    eng::instantiate(*brf1, pos1->transform().position(), unrotated);
    eng::instantiate(*brf2, pos2->transform().position(), unrotated);
}

void testt::reflect(eng::Reflector& r) {
    r.field("brf1", &testt::brf1, {.required = true});
    r.field("brf2", &testt::brf2, {.required = true});
    r.field("pos1", &testt::pos1, {.required = true});
    r.field("pos2", &testt::pos2, {.required = true});
    r.op("BurfShow", &testt::BurfShow);
    r.staticField("Instance", &testt::Instance);
}

}  // namespace game
