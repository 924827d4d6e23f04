// Edits of the running scene as a scene file would make them: a component's field (or an
// element or part inside it) through its reflected table, an object's own keys through the
// loader's file keys, each read from the JSON a scene file would give, in a LoadContext that
// names the scene file, the object and the field. So whatever a scene file can set can be
// edited and nothing else, and a value a field refuses gets the loader's own error text.
// A refused value leaves the scene as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Component;
class FieldAccess;
class Runtime;
class Scene;
class SceneObject;
struct FieldInfo;
}  // namespace eng

namespace frontend {

// One step inward from a field: an array element or a record's part.
struct FieldPart {
    bool isIndex = false;
    std::size_t index = 0;
    std::string name;
};

struct FieldPlace {
    eng::Component* component = nullptr;
    const eng::FieldInfo* field = nullptr;
    std::vector<FieldPart> parts;  // outermost first

    // The value's accessor, nullptr when the place no longer exists (an element past the end).
    const eng::FieldAccess* access() const;
    // Where the value lives; nullptr for a property (getter and setter) or a missing element.
    void* storage() const;
    nlohmann::json read() const;
    // "Type.field[2].part", as the loader labels it.
    std::string label() const;
    bool writable() const;
};

struct EditResult {
    bool applied = false;
    std::string error;  // the loader's text for a refused value
    std::vector<std::string> warnings;
    // The "set" step a recording keeps for this edit; none when no selector names the place.
    std::optional<nlohmann::json> step;
};

EditResult writeField(eng::Runtime& runtime, const FieldPlace& place, const nlohmann::json& value);
// `key` is a scene file's object key: "active", "tag", "name", "position", "rotation", "scale".
EditResult writeObjectKey(eng::Runtime& runtime, eng::SceneObject& object, std::string_view key, const nlohmann::json& value);
nlohmann::json readObjectKey(const eng::SceneObject& object, std::string_view key);
// The keys in the order a scene file lists them.
const std::vector<std::string>& objectKeys();

std::optional<std::string> fieldSelector(eng::Scene& scene, const FieldPlace& place);
std::optional<std::string> objectKeySelector(eng::Scene& scene, const eng::SceneObject& object, std::string_view key);

}  // namespace frontend
