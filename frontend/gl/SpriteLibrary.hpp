// The catalogue's sprites as the HUD draws them: a shape in a colour, or a PNG file read with
// stb_image into a GL texture on first use. A sprite the catalogue lacks (a placeholder name)
// has no look; the HUD then draws its tinted rectangle, so a scene still shows where its
// pictures are.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/view/ClipCatalog.hpp"

namespace frontend {

struct SpriteLook {
    std::string shape;     // empty for a picture or an unknown sprite
    glm::vec4 color{1.0f};
    unsigned texture = 0;  // a picture's texture; 0 for none
    bool known = false;
};

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::filesystem::path root) : root_(std::move(root)) {}
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    void add(const SpriteRecipe& recipe);
    // Needs the GL context current for pictures. A file that does not read is logged once.
    const SpriteLook& get(const std::string& name);

private:
    std::filesystem::path root_;
    std::map<std::string, SpriteRecipe> recipes_;
    std::map<std::string, SpriteLook> looks_;
};

}  // namespace frontend
