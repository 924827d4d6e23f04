// The explorer's search by name: every object whose name holds the text, in any case,
// hidden ones too, in scene order.
#pragma once

#include <string_view>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace frontend {

// None for an empty text.
std::vector<eng::SceneObject*> findByName(eng::Scene& scene, std::string_view text);

}  // namespace frontend
