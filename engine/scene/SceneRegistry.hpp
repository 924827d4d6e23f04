// Which scene file (or inline scene) each scene index names. Paths are relative to the
// project root unless absolute.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct SceneSource {
    std::string label;  // file path, or a name for inline scenes
    std::filesystem::path path;
    std::shared_ptr<const nlohmann::json> inlineScene;
};

class SceneRegistry {
public:
    void addFile(int index, std::filesystem::path path);
    void addInline(int index, std::string label, const nlohmann::json& scene);
    const SceneSource* find(int index) const;
    // The indexes that name a scene, ascending.
    std::vector<int> indexes() const;
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_ = ".";
    std::map<int, SceneSource> sources_;
};

}  // namespace eng
