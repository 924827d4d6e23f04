// Models by name, read once (see the header).
#include "engine/scene/ModelLibrary.hpp"

#include <algorithm>

#include "engine/scene/ModelFile.hpp"

namespace eng {

void ModelLibrary::setFolder(std::filesystem::path folder, std::string label) {
    folder_ = std::move(folder);
    label_ = std::move(label);
    // Results read from the previous folder, errors included, must go, or find() would keep
    // answering the same names from the old place.
    read_.clear();
}

bool ModelLibrary::validName(std::string_view name) {
    // The ranges are spelled out so that the answer does not depend on the locale.
    return !name.empty() && name.size() <= 100 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string ModelLibrary::fileLabel(std::string_view name) const {
    return (label_.empty() ? std::string() : label_ + "/") + std::string(name) + ".glb";
}

ModelLibrary::Found ModelLibrary::find(std::string_view name) {
    if (!validName(name)) return {nullptr, "'" + std::string(name) + "' is not a model name (letters, digits, '-' and '_')"};
    if (!folder_) return {nullptr, "no model '" + std::string(name) + "': no asset catalogue was read, so there is no models folder"};
    // Failures are found here too. The two refusals above are not stored, so a name asked for
    // before setFolder() can still succeed afterwards.
    if (auto it = read_.find(name); it != read_.end()) return it->second;
    Found f;
    const std::string label = fileLabel(name);
    try {
        f.model = readModelFile(*folder_ / (std::string(name) + ".glb"), std::string(name), label);
    } catch (const ModelFileError& e) {
        // An exception of another type passes through to the caller and leaves nothing in read_,
        // so the next call tries the file again.
        f.error = std::string("model '") + std::string(name) + "': " + e.what();
    }
    return read_.emplace(std::string(name), std::move(f)).first->second;
}

}  // namespace eng
