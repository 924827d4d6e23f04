// The built-in components of engine/terrain.
#include "engine/scene/TypeRegistry.hpp"
#include "engine/terrain/DiggableGround.hpp"
#include "engine/terrain/Terrain.hpp"

namespace eng {

void registerTerrainTypes(TypeRegistry& registry) {
    registry.add<Terrain>();
    registry.add<DiggableGround>();
}

}  // namespace eng
