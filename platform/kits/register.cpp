// The component types of platform/kits.
#include "engine/scene/TypeRegistry.hpp"
#include "platform/PlatformTypes.hpp"

namespace platform {

void registerKitsTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace platform
