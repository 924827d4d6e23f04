// Minimap marker: shows its object on the minimap while enabled. Level scripts switch it on.
// JSON: {"type": "MinimapMarker", "enabled": false, "icon": "flag", "color": [1, 0, 0, 1]}
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/scene/Sprite.hpp"

namespace eng {
class Reflector;
}

namespace platform {

class MinimapMarker : public eng::Behaviour {
public:
    static constexpr const char* TypeName = "MinimapMarker";

    eng::Sprite icon;                  // the picture drawn on the map
    glm::vec4 color{1.0f, 0.8f, 0.0f, 1.0f};

    static void reflect(eng::Reflector& r);
};

}  // namespace platform
