// Search by name (see the header).
#include "frontend/view/ObjectSearch.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace frontend {
namespace {

// Walks the scene's objects in order and keeps those whose name contains the text, ignoring case.
// The cast to unsigned char is needed because tolower is undefined for most negative values, which
// a plain char can hold.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool holds(std::string_view name, std::string_view text) {
    return std::search(name.begin(), name.end(), text.begin(), text.end(),
                       [](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

}  // namespace

std::vector<eng::SceneObject*> findByName(eng::Scene& scene, std::string_view text) {
    std::vector<eng::SceneObject*> found;
    // std::search finds an empty text at the start of a name, so without this return every named
    // object would match.
    if (text.empty()) return found;
    for (eng::SceneObject* o : scene.objects())
        if (holds(o->name(), text)) found.push_back(o);
    return found;
}

}  // namespace frontend
