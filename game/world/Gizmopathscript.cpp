// Guide path: point list from the children, and the editor's guide lines.
#include "game/world/Gizmopathscript.hpp"

#include "engine/scene/Reflector.hpp"

namespace game {

void Gizmopathscript::refreshPoints() {
    theArray = object().ref();
    // Cleared first, so repeated calls rebuild the list instead of adding the same children again.
    path_objs.clear();
    for (eng::SceneObject* child : transform().children())
        if (child != &object()) path_objs.emplace_back(child);
}

Gizmopathscript::Guides Gizmopathscript::editorPass() {
    Guides g;
    g.color = raycolor;
    refreshPoints();
    // Starting at 1 pairs each point with the one before: four points give three lines, while none
    // or one gives nothing.
    for (std::size_t i = 1; i < path_objs.size(); ++i) {
        // A missing point drops both segments that touch it.
        if (!path_objs[i - 1] || !path_objs[i]) continue;
        const glm::vec3 to = path_objs[i]->transform().position();
        g.lines.emplace_back(path_objs[i - 1]->transform().position(), to);
        g.spheres.push_back(to);
    }
    return g;
}

void Gizmopathscript::reflect(eng::Reflector& r) {
    r.field("raycolor", &Gizmopathscript::raycolor);
    r.field("path_objs", &Gizmopathscript::path_objs);
    r.field("theArray", &Gizmopathscript::theArray);
}

}  // namespace game
