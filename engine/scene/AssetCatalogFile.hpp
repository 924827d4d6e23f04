// Reads the content's asset catalogue (content/assets.json): every sprite and sound clip the
// scenes may name. A sprite is drawn from a shape or read from an image file under the
// content folder; a clip is synthesised from a tone or read from a sound file. The loader
// only needs the names (and a clip's length); the front end draws and plays them.
//
//   {"format": 1,
//    "sprites": {"coin": {"shape": "circle", "color": [1, 0.8, 0.1, 1]}, "logo": {"file": "content/art/logo.png"}},
//    "clips":   {"crash": {"tone": "noise", "seconds": 1.2}, "music": {"file": "content/audio/music.ogg", "seconds": 60}}}
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class AssetCatalog;

class AssetCatalogError : public std::runtime_error {
public:
    explicit AssetCatalogError(const std::vector<std::string>& errors);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

// The file's document with every field checked, so a reader may take each value as its type:
// "format" 1; per entry exactly one of "file" (a path to a file under `root`) and "shape" or
// "tone"; "color" [r, g, b, a] in 0 ... 1; a clip's "seconds" above 0, "pitch" a number,
// "music" a boolean. Throws AssetCatalogError listing each problem (file, entry and field).
nlohmann::json readCheckedAssetCatalog(const std::filesystem::path& file, const std::filesystem::path& root);

// Adds every entry of the file to `catalog`, and points its models at the folder models/
// beside the file. `root` is where "file" paths start. Throws AssetCatalogError as
// readCheckedAssetCatalog does, and adds nothing then.
void readAssetCatalog(const std::filesystem::path& file, const std::filesystem::path& root, AssetCatalog& catalog);

}  // namespace eng
