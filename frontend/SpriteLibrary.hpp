// Sprite pictures as GL textures: content/sprites/<name>.png, read with stb_image on first
// use. A sprite without a file (a placeholder name) has no texture; the HUD then draws its
// tinted rectangle, so a scene still shows where its pictures are.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

struct SpriteTexture {
    unsigned texture = 0;  // 0: no picture
    glm::ivec2 size{0};
};

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Needs the GL context current. A file that does not read is logged once.
    const SpriteTexture& get(const std::string& name);
    // The names of every picture in the folder, for the asset catalogue.
    std::vector<std::string> names() const;

private:
    std::filesystem::path folder_;
    std::map<std::string, SpriteTexture> loaded_;
};

}  // namespace frontend
