// One value's row in the explorer: its name, then the widget its type calls for (a box for
// a boolean, number fields, a colour editor, a list of an enumeration's names, a text field
// for strings, paths and asset names), or a JSON text box once "Edit as JSON" was chosen;
// its context menu; the refusal text of its last edit.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class FieldAccess;
}

namespace frontend {

struct ExplorerState;

struct ValueRow {
    std::string id;  // the widget's key (ExplorerState::mark)
    std::string name;
    nlohmann::json value;
    const eng::FieldAccess* access = nullptr;  // nullptr: shown and edited as JSON
    bool editable = false;
    std::optional<std::string> selector;
};

// The value the user gave this frame, in the JSON a scene file would hold; nullopt for none.
std::optional<nlohmann::json> drawValueRow(ExplorerState& s, const ValueRow& row);

}  // namespace frontend
