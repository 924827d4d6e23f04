// The terrain collider's table: nothing of its own (`enabled` every switchable component
// has; a trigger or an offset would make no sense for the ground).
#include "engine/physics/TerrainCollider.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/terrain/Terrain.hpp"

namespace eng {

const Terrain* TerrainCollider::terrain() const { return object().getComponent<Terrain>(); }

void TerrainCollider::onAttached() {
    if (!terrain()) log::warning("TerrainCollider on '" + object().path() + "': no Terrain on its object, so no ground");
    Collider::onAttached();
}

void TerrainCollider::reflect(Reflector&) {}

}  // namespace eng
