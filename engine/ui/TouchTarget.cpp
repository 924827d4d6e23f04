// The pressed state of a touch target, as scenarios read it.
#include "engine/ui/TouchTarget.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/Reflector.hpp"

namespace eng {

void TouchTarget::reflectTarget(Reflector& r) {
    reflectSize(r);
    r.property("pressed", &TouchTarget::pressed, nullptr);
}

}  // namespace eng
