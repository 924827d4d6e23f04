// PNG sprites to textures (see the header).
#include "frontend/SpriteLibrary.hpp"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <vector>

#include "engine/core/Log.hpp"

namespace frontend {

// Needs the GL context still current. Entries without a picture hold texture 0 and are passed
// over.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, t] : loaded_)
        if (t.texture) glDeleteTextures(1, &t.texture);
}

// Names come in directory order, which is unspecified. With the error code, a missing folder gives
// an empty list instead of an exception.
std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".png") out.push_back(entry.path().stem().string());
    return out;
}

// Every outcome is remembered, including a missing or unreadable file, so a name goes to the disk
// at most once. The reference stays good while the library lives, because later insertions do not
// move a std::map's entries.
const SpriteTexture& SpriteLibrary::get(const std::string& name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second;
    SpriteTexture t;
    const std::filesystem::path file = folder_ / (name + ".png");
    if (!name.empty() && name.find('/') == std::string::npos && std::filesystem::exists(file)) {
        int w = 0, h = 0, n = 0;
        // The last argument makes stb_image return four channels whatever the file has, which the
        // GL_RGBA upload below relies on; n receives the file's own count.
        unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
        if (!pixels) {
            eng::log::warning("sprite '" + name + "': " + file.string() + " does not read as a picture: " + stbi_failure_reason());
        } else {
            glGenTextures(1, &t.texture);
            glBindTexture(GL_TEXTURE_2D, t.texture);
            // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps: without
            // this line the texture would be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            stbi_image_free(pixels);
            t.size = {w, h};
        }
    }
    return loaded_.emplace(name, t).first->second;
}

}  // namespace frontend
