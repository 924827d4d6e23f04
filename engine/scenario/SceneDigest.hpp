// Fingerprints of scene files, so a recorded session knows the scenes it was made on: the
// recorder writes them into the scenario, the runner compares them before it plays. 64-bit
// FNV-1a of the file's bytes: a change detector, not a security measure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// "fnv1a64:0123456789abcdef" of the text.
std::string textDigest(std::string_view text);
// The digest of a file's bytes; throws std::runtime_error naming the file if it cannot be read.
std::string fileDigest(const std::filesystem::path& file);

}  // namespace eng
