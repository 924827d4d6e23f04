#include "engine/scene/JsonDocument.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

nlohmann::json parseJsonDocument(const std::string& text) {
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) throw JsonTooDeep();
        return true;
    });
}

nlohmann::json readJsonFile(const std::filesystem::path& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot open the file";
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return parseJsonDocument(buffer.str());
    } catch (const std::exception& e) {
        problem = std::string("not valid JSON (") + e.what() + ")";
        return nullptr;
    }
}

}  // namespace eng
