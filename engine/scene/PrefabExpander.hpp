// Prefab instances in scene files: an OBJECT that names a "prefab" file becomes a copy of that
// file's one top-level object, with the instance's own name, tag, shown flag and transform,
// its extra components and children, and its "overrides" applied on top. Prefab files are
// read once per scene load; the chain of files being instanced is tracked to report cycles.
// The scene loader lends its object and component building through PrefabBuildSite, so a
// prefab's content is read exactly like a scene's.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Component;
class LoadContext;
class SceneObject;
struct FieldInfo;

// What the scene loader lends the prefab code; every call reads in the context's current
// file, object path and path root.
class PrefabBuildSite {
public:
    virtual ~PrefabBuildSite() = default;
    // Builds one OBJECT (which may itself instance a prefab) under `parent`. With `pathOf`
    // set, that string is the object's own path in messages instead of parentPath/name.
    virtual SceneObject* buildObject(const nlohmann::json& j, SceneObject* parent, const std::string& parentPath,
                                     bool topLevel, const std::string* pathOf) = 0;
    virtual void buildComponent(const nlohmann::json& j, SceneObject& o, const std::string& path) = 0;
    // Sets one field of an already built component; it counts as given for required checks.
    virtual void setField(Component& c, const FieldInfo& f, const nlohmann::json& value) = 0;
    virtual void joinMaterials(const nlohmann::json& materials) = 0;
};

class PrefabExpander {
public:
    // Prefab paths are relative to `root` (the project root) unless absolute.
    explicit PrefabExpander(std::filesystem::path root) : root_(std::move(root)) {}

    static bool isInstance(const nlohmann::json& object) { return object.is_object() && object.contains("prefab"); }

    // Builds the instance described by `j`; reports problems to ctx and returns the instance
    // root, or nullptr when the prefab could not be read.
    SceneObject* instance(const nlohmann::json& j, SceneObject* parent, const std::string& parentPath, bool topLevel,
                          PrefabBuildSite& site, LoadContext& ctx);

private:
    struct File {
        bool ok = false;
        nlohmann::json root;       // the one top-level object
        nlohmann::json materials;  // null when none
    };
    const File& open(const std::string& name);
    void applyOverrides(const nlohmann::json& overrides, SceneObject& root, PrefabBuildSite& site, LoadContext& ctx);

    std::filesystem::path root_;
    std::map<std::string, File> files_;
    std::vector<std::string> chain_;  // prefab files being instanced, outermost first
};

}  // namespace eng
