// Minimap: keeps its map camera above the followed object every frame and lists the enabled
// markers in view, for the front end to draw. The game installs the follow source.
// JSON: {"type": "Minimap", "target": "/Truck", "camera": "./MapCamera", "height": 60, "range": 80}
//   target  followed object while the game installs no source (optional)
//   camera  the map camera, moved above the followed object (empty: only `centre` follows)
//   height  camera height above the followed object, world units
//   range   half the width of the shown square, world units
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/Script.hpp"
#include "platform/kits/FollowTarget.hpp"

namespace eng {
class Reflector;
}

namespace platform {

class MinimapMarker;

class Minimap : public eng::Script {
public:
    static constexpr const char* TypeName = "Minimap";

    eng::Ref<eng::SceneObject> camera;
    float height = 60.0f;
    float range = 80.0f;
    glm::vec3 centre{0.0f};  // state: the world point the map shows in its middle

    eng::Ref<eng::SceneObject> target;
    // Installed by the game; when set it names the followed object instead of `target`.
    TargetSource targetSource;

    struct Blip {
        MinimapMarker* marker;
        glm::vec2 offset;  // from the centre, world units along x and z
    };
    // Enabled markers on shown objects within `range` of the centre, in scene order.
    std::vector<Blip> markersInView();

    void LateUpdate() override;
    static void reflect(eng::Reflector& r);
};

}  // namespace platform
