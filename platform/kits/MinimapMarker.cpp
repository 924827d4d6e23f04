// Minimap marker: data only; the minimap reads it.
#include "platform/kits/MinimapMarker.hpp"

#include "engine/scene/Reflector.hpp"

namespace platform {

void MinimapMarker::reflect(eng::Reflector& r) {
    r.field("icon", &MinimapMarker::icon);
    r.field("color", &MinimapMarker::color);
}

}  // namespace platform
