// Catalogue sprites to looks and textures (see the header).
#include "frontend/gl/SpriteLibrary.hpp"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/Log.hpp"

namespace frontend {

// The textures belong to this library, so it must be destroyed while the GL context is still
// current.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, look] : looks_)
        if (look.texture) glDeleteTextures(1, &look.texture);
}

// A later recipe replaces an earlier one of the same name. Erasing the cached look makes the next
// get() build it anew, and ends the life of any reference get() returned for this name.
void SpriteLibrary::add(const SpriteRecipe& recipe) {
    recipes_[recipe.name] = recipe;
    looks_.erase(recipe.name);
}

// Each outcome is cached, including an unknown name or an unreadable file, so neither is tried
// again until add() is called for that name. References stay valid while other names are added,
// because std::map does not move its entries.
const SpriteLook& SpriteLibrary::get(const std::string& name) {
    auto it = looks_.find(name);
    if (it != looks_.end()) return it->second;
    SpriteLook look;
    auto recipe = recipes_.find(name);
    if (recipe != recipes_.end()) {
        look.known = true;
        look.shape = recipe->second.shape;
        look.color = recipe->second.color;
        if (!recipe->second.file.empty()) {
            const std::filesystem::path file = root_ / recipe->second.file;
            int w = 0, h = 0, n = 0;
            // Asking for 4 channels gives RGBA pixels whatever the file holds, which matches the
            // upload's format.
            unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
            if (!pixels) {
                eng::log::warning("sprite '" + name + "': " + file.string() + " does not read as a picture: " + stbi_failure_reason());
            } else {
                glGenTextures(1, &look.texture);
                glBindTexture(GL_TEXTURE_2D, look.texture);
                // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and
                // would leave the texture incomplete.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
                stbi_image_free(pixels);
            }
        }
    }
    return looks_.emplace(name, look).first->second;
}

}  // namespace frontend
