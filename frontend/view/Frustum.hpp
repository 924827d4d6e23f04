// The six planes of a view-projection (OpenGL clip depth -1 ... 1), for culling: what lies
// wholly outside any plane is not drawn. Spheres, because a world-space sphere around a
// renderer's box costs four multiply-adds a plane.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace frontend {

struct Frustum {
    std::array<glm::vec4, 6> planes{};  // xyz inward normal, w offset; unit normals

    static Frustum of(const glm::mat4& viewProjection);
    // `sphere`: xyz centre, w radius.
    bool touches(glm::vec4 sphere) const;
};

}  // namespace frontend
