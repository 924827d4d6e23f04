// Reads a JSON document from text with a bound on its nesting. Everything that walks a
// document afterwards recurses, so a file nested a hundred thousand levels deep would exhaust
// the stack; scene files and scenario files both come through here.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

inline constexpr int kMaxJsonDepth = 512;

class JsonTooDeep : public std::runtime_error {
public:
    JsonTooDeep() : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}
};

// Throws nlohmann::json::parse_error for text that is not JSON, JsonTooDeep past the bound.
nlohmann::json parseJsonDocument(const std::string& text);

// Reads and parses a whole file. On failure returns null and says why in `problem`
// ("cannot open the file", "not valid JSON (...)").
nlohmann::json readJsonFile(const std::filesystem::path& path, std::string& problem);

}  // namespace eng
