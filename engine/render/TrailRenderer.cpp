// TrailRenderer's reflected properties.
#include "engine/render/TrailRenderer.hpp"

#include "engine/scene/Reflector.hpp"

namespace eng {

// Static, with member pointers, so the fields are described without needing a TrailRenderer at
// hand.
void TrailRenderer::reflect(Reflector& r) {
    r.field("time", &TrailRenderer::time);
    r.field("width", &TrailRenderer::width);
    r.field("color", &TrailRenderer::color);
}

}  // namespace eng
