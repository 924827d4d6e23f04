// The counting target of LevelManager8's level.
#include "game/levels/TriggerScript8.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelManager8.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void TriggerScript8::Start() {
    snowmoved = 0;
}

void TriggerScript8::OnTriggerEnter(eng::Collider& other) {
    if (!tagged(other, "Snowparticles") || !object().compareTag("Gamecomplete")) return;
    LevelManager8& level = levelScript<LevelManager8>();
    level.Doneval += 1;
    // Only the first counted piece completes; later ones only count.
    if (level.Doneval == 1) GameController::comptri = true;
}

void TriggerScript8::reflect(eng::Reflector& r) {
    r.field("snowmoved", &TriggerScript8::snowmoved);
}

}  // namespace game
