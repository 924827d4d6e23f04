// One entry of a button's onClick list: run operation `op` of the script (or component)
// of type `script` on the target object, with an optional argument. In scene files:
//   {"target": "/Menu", "script": "MenuManager", "op": "Levelselection", "arg": 3}
// The loader checks everything it can up front: the target path, that the type exists and
// sits on the target, that it has the operation, and that the argument fits it.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace eng {

class FieldAccess;

struct ClickBinding {
    Ref<Component> target;   // the component whose operation runs
    std::string targetPath;  // as written, for messages once the target is gone
    std::string script;      // its type name
    std::string op;
    OpArg arg;               // std::monostate when the operation takes none
};

// The JSON accessor of a std::vector<ClickBinding> field.
const FieldAccess& clickBindingListAccess();

}  // namespace eng
