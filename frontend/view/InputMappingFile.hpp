// What the readers of content/input/gamepad.json and keyboard.json share: their error, the
// check that an object holds only the fields it takes, and key names spelt as in scene files.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/KeyCode.hpp"

namespace frontend {

// "<file>: <entry>: <what is wrong>".
class InputMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first field of `object` that is not one of `fields`, or "" when there is none.
std::string unknownField(const nlohmann::json& object, std::initializer_list<const char*> fields);
// A key name ("J", "Keypad8"); nullopt for anything else, "None" included, as it binds nothing.
std::optional<eng::KeyCode> mappedKey(const nlohmann::json& value);

}  // namespace frontend
