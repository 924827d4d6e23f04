// The explorer's drawings over the 3D view, as world-space line segments: the selected
// object's outline (the boxes of its shown renderers and those below it), every shown
// collider coloured by what it is, and the pairs the physics step left touching. Then the
// segments through the main camera into window pixels, cut at the near plane. Pure CPU work,
// so what lands where is tested without a window.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Scene;
class SceneObject;
struct TouchingPair;
}  // namespace eng

namespace frontend {

struct DebugLine {
    glm::vec3 a{0.0f}, b{0.0f};
    glm::vec4 color{1.0f};
};

// Colours of the overlay, so a reader of the picture knows what each means.
namespace debug_colors {
inline constexpr glm::vec4 kOutline{1.0f, 0.55f, 0.0f, 1.0f};
inline constexpr glm::vec4 kStatic{0.85f, 0.85f, 0.85f, 0.8f};
inline constexpr glm::vec4 kDynamic{0.2f, 1.0f, 0.3f, 1.0f};
inline constexpr glm::vec4 kSleeping{0.2f, 0.55f, 0.3f, 1.0f};
inline constexpr glm::vec4 kKinematic{0.3f, 0.6f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTrigger{1.0f, 0.9f, 0.1f, 0.9f};
inline constexpr glm::vec4 kContact{1.0f, 0.15f, 0.15f, 1.0f};
}  // namespace debug_colors

struct DebugLines {
    std::vector<DebugLine> lines;
    // A box of half extents `half` about the origin of `model`'s space.
    void box(const glm::mat4& model, glm::vec3 half, glm::vec4 color);
    // A circle in the plane of `u` and `v` (unit, at right angles).
    void circle(glm::vec3 centre, glm::vec3 u, glm::vec3 v, float radius, glm::vec4 color);
    void cross(glm::vec3 at, float size, glm::vec4 color);
};

void addOutline(const eng::SceneObject& object, DebugLines& out);
void addColliders(eng::Scene& scene, DebugLines& out);
void addTouching(const std::vector<eng::TouchingPair>& pairs, DebugLines& out);

struct ScreenLine {
    glm::vec2 a{0.0f}, b{0.0f};  // window pixels from the top-left
    glm::vec4 color{1.0f};
};

// `toClip`: the main camera's projection x view; `window`: the window in pixels.
std::vector<ScreenLine> projectLines(const DebugLines& lines, const glm::mat4& toClip, glm::vec2 window);

}  // namespace frontend
