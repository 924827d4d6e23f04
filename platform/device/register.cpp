// The component types of platform/device.
#include "engine/scene/TypeRegistry.hpp"
#include "platform/PlatformTypes.hpp"

namespace platform {

void registerDeviceTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace platform
