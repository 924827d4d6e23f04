// Every platform folder's component types.
#include "platform/PlatformTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"

namespace platform {

void registerPlatformTypes(eng::TypeRegistry& registry) {
    registerAdsTypes(registry);
    registerDeviceTypes(registry);
    registerKitsTypes(registry);
}

}  // namespace platform
