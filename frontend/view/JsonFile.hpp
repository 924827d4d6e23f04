// A JSON file the front end needs (the asset catalogue, the gamepad mapping), read through
// the engine's bounded document reader and failing with the front end's own error type:
// "<file>: <what is wrong>".
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonDocument.hpp"

namespace frontend {

template <class Error>
nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::string problem;
    nlohmann::json doc = eng::readJsonFile(file, problem);
    if (!problem.empty()) throw Error(file.string() + ": " + problem);
    return doc;
}

}  // namespace frontend
