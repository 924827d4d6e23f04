// The built-in components of engine/physics.
#include "engine/scene/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerPhysicsTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace eng
