// Button clicks and bindings added in code.
#include "engine/ui/Button.hpp"

#include <stdexcept>

#include "engine/core/SceneHost.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

// Runs a button's bindings and adds new ones from code. click() finds each operation by name in
// the target's type info at the time of the click, and logs a binding it cannot run before going
// on to the next. addBinding() makes the same lookup up front and throws, leaving the list as it
// was.
bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A copy: a handler may rewire this button or remove its object.
    const std::vector<ClickBinding> bindings = onClick;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const ClickBinding& b = bindings[i];
        // Fetched at each turn, because an earlier handler in this list may have removed the
        // target.
        Component* target = b.target.get();
        const std::string where = "onClick[" + std::to_string(i) + "] " + b.script + "." + b.op;
        if (!target) {
            host().reportScriptError(*this, where + ": the target at '" + b.targetPath + "' is gone");
            continue;
        }
        const OpInfo* op = target->typeInfo().op(b.op);
        if (!op) {
            host().reportScriptError(*this, where + ": no such operation");
            continue;
        }
        callOp(host(), *target, *op, b.arg);
    }
    // Also true for an empty list or when bindings failed.
    return true;
}

void Button::addBinding(Component& target, const std::string& op, OpArg arg) {
    const OpInfo* info = target.typeInfo().op(op);
    if (!info) throw std::invalid_argument(std::string(target.typeName()) + " has no operation '" + op + "'");
    // The check below wants an exact match of kinds, so an int 3 for a float operation becomes
    // 3.0f first.
    if (info->arg == ArgKind::Float && std::holds_alternative<int>(arg)) arg = static_cast<float>(std::get<int>(arg));
    // Relies on ArgKind listing its kinds in the order of OpArg's alternatives; reordering either
    // one breaks the check.
    if (static_cast<ArgKind>(arg.index()) != info->arg)
        throw std::invalid_argument(std::string(target.typeName()) + "." + op + " takes " + toString(info->arg) +
                                    ", was given " + toString(static_cast<ArgKind>(arg.index())));
    onClick.push_back(ClickBinding{Ref<Component>(&target), target.object().path(), std::string(target.typeName()), op,
                                   std::move(arg)});
}

void Button::reflect(Reflector& r) {
    r.field("interactable", &Button::interactable);
    reflectTarget(r);
    r.customField("onClick", &Button::onClick, clickBindingListAccess());
}

}  // namespace eng
