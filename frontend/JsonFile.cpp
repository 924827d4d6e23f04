/*
 * Loads a whole file and parses it as JSON, turning both read and parse failures into an empty
 * result.
 */
#include "frontend/JsonFile.hpp"

#include <fstream>
#include <sstream>

namespace frontend {

// `why` is written only on failure; on success it keeps its old text.
std::optional<nlohmann::json> tryReadJsonFile(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read the file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        why = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace frontend
