// The reflection tables of the engine's own kinds: a scene object, its transform and a
// material, with their properties under the names a selector uses (FORMATS.md). The scene
// loader reads the scene-file keys through the same properties (see the file-key maps), so
// each key is parsed in one place and reports its faults in one way.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class FieldAccess;
class LoadContext;
class SceneObject;
class Transform;
struct Material;

// What a property names: a plain value, an object (`parent`) or a list of objects that
// "[i]" picks from (`children`).
enum class PropertyShape { Value, Object, Children };

template <class Owner>
struct PropertyInfo {
    std::string name;
    const FieldAccess* access = nullptr;  // the value's reflected type, when it has one
    PropertyShape shape = PropertyShape::Value;
    std::function<nlohmann::json(const Owner&)> get;
    // Reads the value into its owner; faults go to ctx and leave the owner as it was.
    std::function<void(Owner&, const nlohmann::json&, LoadContext&)> set;
    bool readOnly() const { return !set; }
};

template <class Owner>
struct PropertyTable {
    std::vector<PropertyInfo<Owner>> properties;
    const PropertyInfo<Owner>* find(std::string_view name) const {
        for (const auto& p : properties)
            if (p.name == name) return &p;
        return nullptr;
    }
};

// active, shown, exists, name, tag, parent, childCount, children.
const PropertyTable<SceneObject>& sceneObjectProperties();
// position (world), localPosition, euler (local degrees), scale (local).
const PropertyTable<Transform>& transformProperties();
// keywords, color, emission, name (read-only).
const PropertyTable<Material>& materialProperties();

// The scene file's own object keys. Its "position" and "rotation" are local, as an artist
// places a child; "name", "persistent", "components" and "children" shape the load itself
// and stay with the loader.
struct FileKey {
    std::string_view key;
    std::string_view property;
    bool onTransform;
};
const std::vector<FileKey>& objectFileKeys();
// Writes a file key's value through its property; false when `key` is not one of them.
bool readObjectFileKey(SceneObject& o, std::string_view key, const nlohmann::json& v, LoadContext& ctx);
// A material's file keys are its writable properties under the same names.
bool readMaterialFileKey(Material& m, std::string_view key, const nlohmann::json& v, LoadContext& ctx);

}  // namespace eng
