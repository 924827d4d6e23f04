// The component types of platform/ads.
#include "engine/scene/TypeRegistry.hpp"
#include "platform/PlatformTypes.hpp"

namespace platform {

void registerAdsTypes(eng::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace platform
