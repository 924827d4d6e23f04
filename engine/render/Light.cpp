// Light's reflected properties.
#include "engine/render/Light.hpp"

#include "engine/scene/Reflector.hpp"

namespace eng {

void Light::reflect(Reflector& r) {
    r.field("intensity", &Light::intensity);
    r.field("color", &Light::color);
    // The strings are the names the reflector pairs with each LightKind, so a kind added to the
    // enum needs its own entry here.
    r.enumField("kind", &Light::kind,
                {{"point", LightKind::Point}, {"spot", LightKind::Spot}, {"directional", LightKind::Directional}});
    r.field("range", &Light::range);
}

}  // namespace eng
