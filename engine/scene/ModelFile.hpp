// Reads a model from a binary glTF 2.0 file (.glb) into eng::Model. The container is checked
// first (GlbChunks), then the document's buffers, views and images against it, then tinygltf
// parses it, and every accessor a mesh uses is checked against its view before it is copied
// out. External files are never opened: a model is one self-contained file, so a name inside
// it cannot reach anywhere else on the disk. Images stay encoded (PNG or JPEG).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/scene/Model.hpp"

namespace eng {

// What is wrong with a model file; the message starts with the file's label.
class ModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Files above this are refused before they are read (the content's models are a few MB).
constexpr std::uintmax_t kMaxModelFileBytes = 64u << 20;

// `label` names the file in errors and becomes Model::file; `name` becomes Model::name.
std::shared_ptr<const Model> readModel(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& label);
std::shared_ptr<const Model> readModelFile(const std::filesystem::path& path, const std::string& name, const std::string& label);

}  // namespace eng
