// A guide path: its points are the path object's direct children, in child order. Movers
// (pedistriansmovementscript) read the points; the editor draws guide lines through them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace game {

class Gizmopathscript : public eng::Script {
public:
    static constexpr const char* TypeName = "Gizmopathscript";

    glm::vec4 raycolor{0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<eng::Ref<eng::SceneObject>> path_objs;
    eng::Ref<eng::SceneObject> theArray;

    // What the editor pass draws: lines between consecutive points, a sphere per point but 0.
    struct Guides {
        glm::vec4 color{1.0f};
        std::vector<std::pair<glm::vec3, glm::vec3>> lines;
        std::vector<glm::vec3> spheres;
        static constexpr float sphereRadius = 0.3f;
    };

    // The editor pass: takes the colour, refills the point list, returns what to draw.
    Guides editorPass();
    // Refills `path_objs` from the direct children. Builds without the editor pass call it
    // once the scene is wired, so the list always matches the children.
    void refreshPoints();

    void onAttached() override { refreshPoints(); }

    static void reflect(eng::Reflector& r);
};

}  // namespace game
