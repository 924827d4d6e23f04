/*
 * Turns text into a tagged hexadecimal FNV-1a string; fileDigest reads a file and leaves the
 * hashing to textDigest.
 */
#include "engine/scenario/SceneDigest.hpp"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "engine/scene/JsonDocument.hpp"

namespace eng {

std::string textDigest(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    // Read as unsigned, so bytes above 127 are not sign-extended into the upper bits of h.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[32];
    std::snprintf(out, sizeof out, "fnv1a64:%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string fileDigest(const std::filesystem::path& file) {
    try {
        return textDigest(readDocumentFile(file));
    } catch (const JsonReadError& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace eng
