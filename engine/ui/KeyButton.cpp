// The on-screen key's reflected properties.
#include "engine/ui/KeyButton.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/Reflector.hpp"

namespace eng {

void KeyButton::reflect(Reflector& r) {
    r.field("key", &KeyButton::key);
    reflectTarget(r);
}

}  // namespace eng
