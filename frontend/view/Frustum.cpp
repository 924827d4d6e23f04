// Frustum planes from a matrix's rows (see the header).
#include "frontend/view/Frustum.hpp"

namespace frontend {

Frustum Frustum::of(const glm::mat4& m) {
    // glm indexes a matrix by column first, so each row is gathered across the four columns.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
        r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Frustum f;
    // A point is inside when -w <= x <= w in clip space, so r3 + r0 and r3 - r0 both give it a
    // value >= 0.
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        // The offset is scaled along with the normal, so touches() can compare distances with a
        // radius.
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::touches(glm::vec4 sphere) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), glm::vec3(sphere)) + p.w < -sphere.w) return false;
    return true;
}

}  // namespace frontend
