// Random decor per visit.
#include "game/world/Dinohandlers.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void Dinohandlers::Start() {
    drawFrom(Set1, "Set1");
    drawFrom(Set2, "Set2");
    drawFrom(Set3, "Set3");
    drawFrom(Set4, "Set4");
    drawFrom(Set5, "Set5");
}

void Dinohandlers::drawFrom(DecorSet& set, const std::string& name) {
    allsets = random().range(0, 2);
    if (allsets != 1) return;
    dinoset = random().range(0, kMembersDrawn);
    // A short or gappy set loses only its own pick; the draws, and so the other sets, stay
    // as the seed gives them.
    const auto i = static_cast<std::size_t>(dinoset);
    if (i >= set.size() || !set[i]) {
        eng::log::warning("Dinohandlers on '" + object().path() + "': " + name + " has no member " +
                          std::to_string(dinoset));
        return;
    }
    set[i]->setActive(true);
}

void Dinohandlers::reflect(eng::Reflector& r) {
    r.field("Set1", &Dinohandlers::Set1);
    r.field("Set2", &Dinohandlers::Set2);
    r.field("Set3", &Dinohandlers::Set3);
    r.field("Set4", &Dinohandlers::Set4);
    r.field("Set5", &Dinohandlers::Set5);
    r.field("run", &Dinohandlers::run);
    r.field("dinoset", &Dinohandlers::dinoset);
    r.field("allsets", &Dinohandlers::allsets);
}

}  // namespace game
