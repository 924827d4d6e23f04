/*
 * Checks shared by the mapping readers, which report what is wrong through their return values and
 * leave the error message to the caller.
 */
#include "frontend/view/InputMappingFile.hpp"

#include <nlohmann/json.hpp>

namespace frontend {

std::string unknownField(const nlohmann::json& object, std::initializer_list<const char*> fields) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* f : fields) known = known || it.key() == f;
        if (!known) return it.key();
    }
    return "";
}

std::optional<eng::KeyCode> mappedKey(const nlohmann::json& value) {
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    const auto key = value.is_string() ? eng::keyCodeFromName(value.get<std::string>()) : std::nullopt;
    if (!key || *key == eng::KeyCode::None) return std::nullopt;
    return key;
}

}  // namespace frontend
