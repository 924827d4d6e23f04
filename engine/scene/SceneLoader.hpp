// Builds a Scene from its JSON document (scene file format), collecting every error with the
// file, object path and field. A scene with any error is thrown away whole: nothing
// half-loaded is ever run.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class AssetCatalog;
class SceneHost;
class Scene;
class SceneObject;
class TypeRegistry;
struct SceneSource;

class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(std::vector<std::string> errors);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

class SceneLoader {
public:
    SceneLoader(const TypeRegistry& types, const AssetCatalog& assets, bool strict)
        : types_(types), assets_(assets), strict_(strict) {}

    struct Result {
        std::unique_ptr<Scene> scene;
        std::vector<SceneObject*> created;  // in scene order; not yet activated
        std::vector<std::string> warnings;
    };

    // `keptPersistent`: names of persistent objects already alive; the new scene's
    // persistent objects of those names are dropped unloaded.
    Result load(const SceneSource& source, SceneHost& host, int index,
                const std::set<std::string, std::less<>>& keptPersistent = {}) const;
    Result loadJson(const nlohmann::json& document, const std::string& label, SceneHost& host, int index,
                    const std::set<std::string, std::less<>>& keptPersistent = {}) const;

    // Where prefab paths start (the project root).
    void setPrefabRoot(std::filesystem::path root) { prefabRoot_ = std::move(root); }

private:
    // `consumable`: the document is this load's own (not const), whose objects may go once built.
    Result build(const nlohmann::json& doc, bool consumable, const std::string& label, SceneHost& host,
                 int index, const std::set<std::string, std::less<>>& keptPersistent) const;

    std::filesystem::path prefabRoot_ = ".";
    const TypeRegistry& types_;
    const AssetCatalog& assets_;
    bool strict_;
};

}  // namespace eng
