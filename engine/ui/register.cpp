// The built-in components of engine/ui.
#include "engine/scene/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerUiTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace eng
