// Reading a JSON file the front end needs (the asset catalogue, the gamepad mapping), with
// one wording for the two ways it can fail: "<file>: cannot read the file" and
// "<file>: not valid JSON: <why>".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace frontend {

// nullopt, with the reason in `why`, when the file cannot be read or is not JSON.
std::optional<nlohmann::json> tryReadJsonFile(const std::filesystem::path& file, std::string& why);

// Throws Error("<file>: <reason>").
template <class Error>
nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::string why;
    std::optional<nlohmann::json> doc = tryReadJsonFile(file, why);
    if (!doc) throw Error(file.string() + ": " + why);
    return std::move(*doc);
}

}  // namespace frontend
