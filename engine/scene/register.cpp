// The engine's built-in component types. Each engine folder registers its own.
#include "engine/scene/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerEngineTypes(TypeRegistry& registry) {
    registerUiTypes(registry);
    registerRenderTypes(registry);
    registerAudioTypes(registry);
    registerPhysicsTypes(registry);
}

}  // namespace eng
