// The engine's built-in component types. Each engine module registers its own; the runtime,
// which sits above them all, puts them together.
#include "engine/runtime/EngineTypes.hpp"

namespace eng {

void registerEngineTypes(TypeRegistry& registry) {
    registerUiTypes(registry);
    registerRenderTypes(registry);
    registerAudioTypes(registry);
    registerTerrainTypes(registry);
    registerPhysicsTypes(registry);
}

}  // namespace eng
