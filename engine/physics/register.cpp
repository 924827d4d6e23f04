// The built-in components of engine/physics.
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/TerrainCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

// A registry knows the five physics component types once this has run on it; a further type needs
// its include above and its own add in the chain.
void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<RigidBody>().add<BoxCollider>().add<SphereCollider>().add<WheelCollider>().add<TerrainCollider>();
}

}  // namespace eng
