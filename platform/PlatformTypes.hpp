// Registration of the platform kits' component types (minimap, cameras, driving AI ...).
#pragma once

namespace eng {
class TypeRegistry;
}

namespace platform {

void registerPlatformTypes(eng::TypeRegistry& registry);

}  // namespace platform
