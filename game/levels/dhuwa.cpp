// Shows its object a moment after it starts.
#include "game/levels/dhuwa.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void dhuwa::Start() {
    schedule("Jalnaa", 3.0f);
}

void dhuwa::Jalnaa() {
    dhuwaa->setActive(true);
}

void dhuwa::reflect(eng::Reflector& r) {
    r.field("dhuwaa", &dhuwa::dhuwaa, {.required = true});
    r.op("Jalnaa", &dhuwa::Jalnaa);
}

}  // namespace game
