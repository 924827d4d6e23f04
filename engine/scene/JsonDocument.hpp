// Reads JSON documents: scene, prefab, scenario and settings files all come through here.
// Everything that walks a document afterwards recurses, so its nesting is bounded; a file
// must be a regular file of bounded size (a path such as /dev/zero would otherwise be read
// until memory runs out). Errors say what is wrong and where, never quoting the content:
// a file that is not JSON may hold anything.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

inline constexpr int kMaxJsonDepth = 512;
inline constexpr std::uintmax_t kMaxJsonFileBytes = std::uintmax_t{64} << 20;

// Why a document could not be read, without the file's name: callers name the file their way.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parse is linear in the length of the text, whatever its shape.
nlohmann::json parseJsonDocument(std::string_view text);

// The whole of a regular file of at most `maxBytes`.
std::string readDocumentFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxJsonFileBytes);

// readDocumentFile, then parseJsonDocument.
nlohmann::json readJsonFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxJsonFileBytes);
// The same without throwing: null, and why in `problem`.
nlohmann::json readJsonFile(const std::filesystem::path& file, std::string& problem);

}  // namespace eng
