// The engine's built-in component types. Each engine folder adds its own here.
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerEngineTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace eng
