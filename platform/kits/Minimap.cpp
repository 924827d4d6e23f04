// Minimap: follows its target from above and collects the markers it shows.
#include "platform/kits/Minimap.hpp"

#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "platform/kits/MinimapMarker.hpp"

namespace platform {

void Minimap::LateUpdate() {
    eng::SceneObject* vehicle = followed(target, targetSource);
    if (!vehicle) return;
    // Set before the camera is looked up, because markersInView() measures from it even when there
    // is no camera. With nothing to follow it keeps its last value.
    centre = vehicle->transform().position();
    eng::SceneObject* cam = camera.get();
    if (!cam) return;
    // Straight down onto the followed object, north (z) up on the map.
    cam->transform().setPosition(centre + glm::vec3(0.0f, height, 0.0f));
    cam->transform().setRotation(eng::math::fromEuler({90.0f, 0.0f, 0.0f}));
}

// Uses the centre left by the last LateUpdate(), so a call earlier in the frame sees the previous
// one.
std::vector<Minimap::Blip> Minimap::markersInView() {
    std::vector<Blip> out;
    for (MinimapMarker* m : scene().componentsOfType<MinimapMarker>()) {
        if (!m->isActiveAndEnabled()) continue;
        const glm::vec3 p = m->object().transform().position();
        const glm::vec2 offset{p.x - centre.x, p.z - centre.z};
        // A square test with the edges included: at range 80 a marker offset by (80, -80) is
        // listed although it is about 113 away. The offset's y holds world z, and height plays no
        // part.
        if (std::abs(offset.x) <= range && std::abs(offset.y) <= range) out.push_back({m, offset});
    }
    return out;
}

void Minimap::reflect(eng::Reflector& r) {
    r.field("target", &Minimap::target);
    r.field("camera", &Minimap::camera);
    r.field("height", &Minimap::height);
    r.field("range", &Minimap::range);
    r.field("centre", &Minimap::centre);
}

}  // namespace platform
