// The built-in components of engine/render.
#include <nlohmann/json.hpp>

#include "engine/render/Camera.hpp"
#include "engine/render/Fog.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerRenderTypes(TypeRegistry& registry) {
    // Each add call yields something add can be called on again, so a further component type of
    // this module joins by extending this one chain.
    registry.add<Camera>().add<Fog>().add<Light>().add<MeshRenderer>().add<ParticleEffect>().add<TrailRenderer>();
}

}  // namespace eng
