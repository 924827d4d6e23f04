// A button widget: whether it takes clicks (interactable) and what a click runs (onClick).
// Who calls click(): the touch layer (engine/ui/TouchLayer) when a finger that began on it
// lifts inside it, the scenario runner's "press" step, and tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/TypeInfo.hpp"
#include "engine/ui/ClickBinding.hpp"
#include "engine/ui/TouchTarget.hpp"

namespace eng {

class Button : public TouchTarget {
public:
    static constexpr const char* TypeName = "Button";
    bool interactable = true;
    std::vector<ClickBinding> onClick;

    Button() { size = {160.0f, 30.0f}; }

    // Only while the button is enabled, interactable and its object shown in effect: runs
    // each binding in order through Runtime::callOp (a failing handler is logged as a script
    // error and the next binding still runs). Returns whether the click was taken.
    bool click();

    // Adds a binding from code; throws std::invalid_argument when `target` has no
    // operation `op` or `arg` does not fit it.
    void addBinding(Component& target, const std::string& op, OpArg arg = {});

    static void reflect(Reflector& r);
};

}  // namespace eng
