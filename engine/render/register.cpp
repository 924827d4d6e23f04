// The built-in components of engine/render.
#include "engine/scene/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerRenderTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace eng
