// The on-screen axis button's reflected properties.
#include "engine/ui/AxisButton.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/Reflector.hpp"

namespace eng {

void AxisButton::reflect(Reflector& r) {
    r.field("axis", &AxisButton::axis);
    r.field("value", &AxisButton::value);
    reflectTarget(r);
}

}  // namespace eng
