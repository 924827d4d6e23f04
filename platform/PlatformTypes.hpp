// Registration of the platform kits' component types (minimap, cameras, driving AI ...).
#pragma once

namespace eng {
class TypeRegistry;
}

namespace platform {

void registerPlatformTypes(eng::TypeRegistry& registry);  // all of the below
void registerAdsTypes(eng::TypeRegistry& registry);
void registerDeviceTypes(eng::TypeRegistry& registry);
void registerKitsTypes(eng::TypeRegistry& registry);

}  // namespace platform
