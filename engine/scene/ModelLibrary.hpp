// The models a runtime's scenes may name. A model called NAME is the file models/NAME.glb
// beside the asset catalogue (content/models/excavator.glb for content/assets.json); each is
// read once, on the first scene that names it, and shared by every renderer after that. A file
// that does not read is remembered with its error, so forty renderers naming it cost one read.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Model.hpp"

namespace eng {

class ModelLibrary {
public:
    // `folder`: where the files are; `label`: the same folder as errors name it.
    void setFolder(std::filesystem::path folder, std::string label);
    bool hasFolder() const { return folder_.has_value(); }

    struct Found {
        std::shared_ptr<const Model> model;
        std::string error;  // when there is no model: why, with the file's label
    };
    // A name is letters, digits, '-' and '_' (so it cannot climb out of the folder).
    Found find(std::string_view name);
    // What errors call the file of that name ("content/models/excavator.glb").
    std::string fileLabel(std::string_view name) const;

    static bool validName(std::string_view name);

private:
    std::optional<std::filesystem::path> folder_;
    std::string label_;
    std::map<std::string, Found, std::less<>> read_;
};

}  // namespace eng
