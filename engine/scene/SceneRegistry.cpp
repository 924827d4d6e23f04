/*
 * Maps scene indexes to their sources: a file entry leaves inlineScene null, an inline entry
 * leaves path empty, and adding an index again replaces its earlier source.
 */
#include "engine/scene/SceneRegistry.hpp"

#include <nlohmann/json.hpp>

namespace eng {

void SceneRegistry::addFile(int index, std::filesystem::path path) {
    SceneSource s;
    s.label = path.generic_string();
    // Joined with the root as it is now; a later setRoot does not move entries already added.
    s.path = path.is_absolute() ? path : root_ / path;
    sources_[index] = std::move(s);
}

void SceneRegistry::addInline(int index, std::string label, const nlohmann::json& scene) {
    SceneSource s;
    s.label = std::move(label);
    s.inlineScene = std::make_shared<const nlohmann::json>(scene);
    sources_[index] = std::move(s);
}

const SceneSource* SceneRegistry::find(int index) const {
    auto it = sources_.find(index);
    return it == sources_.end() ? nullptr : &it->second;
}

std::vector<int> SceneRegistry::indexes() const {
    std::vector<int> out;
    for (const auto& [index, source] : sources_) out.push_back(index);
    return out;
}

}  // namespace eng
