// Culling spheres against a camera's frustum: inside, straddling a plane, and wholly outside
// each of the six (behind the eye and past the far plane included).
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "frontend/view/Frustum.hpp"

TEST(Frustum, KeepsWhatTouchesTheViewAndDropsWhatIsWhollyOutside) {
    // At the origin looking along +z, 90 degrees high, square.
    const glm::mat4 viewProj = eng::Camera::projectionMatrix(false, 5.0f, 90.0f, 1.0f) *
                               eng::Camera::viewMatrix({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    const frontend::Frustum f = frontend::Frustum::of(viewProj);
    const struct {
        glm::vec4 sphere;
        bool kept;
    } cases[] = {
        {{0, 0, 10, 1}, true},      // ahead
        {{12, 0, 10, 1}, false},    // right of the 45 degree edge by more than its radius
        {{10.5f, 0, 10, 1}, true},  // straddling the right edge
        {{-12, 0, 10, 1}, false},   // left
        {{0, 12, 10, 1}, false},    // above
        {{0, -12, 10, 1}, false},   // below
        {{0, 0, -5, 1}, false},     // behind the eye
        {{0, 0, -5, 6}, true},      // big enough to reach in front of it
        {{0, 0, 1e6f, 1}, false},   // past the far plane
    };
    for (const auto& c : cases) EXPECT_EQ(f.touches(c.sphere), c.kept) << c.sphere.x << " " << c.sphere.y << " " << c.sphere.z;
}
