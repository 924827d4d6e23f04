// Primitive mesh generation (see the header).
#include "frontend/view/Primitives.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace frontend {
namespace {

// Builds the vertex and index lists of the primitive shapes around the origin. Flat faces come
// from addQuad or a fixed list, round surfaces from addRings and caps from addDisc. These helpers
// append to one MeshData and offset their indices by the vertices already there, so a shape can be
// put together from several calls.
constexpr int kSegments = 24;  // around
constexpr int kRings = 12;     // pole to pole

// The face lies half a unit along the normal, with u and v as its unit edges. Normal (1,0,0), u
// (0,0,1) and v (0,1,0) start at (0.5,-0.5,-0.5). The box picks u and v so that u cross v is minus
// the normal; swapping them turns the winding round.
void addQuad(MeshData& m, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 c = normal * 0.5f;
    m.vertices.push_back({c - u * 0.5f - v * 0.5f, normal});
    m.vertices.push_back({c + u * 0.5f - v * 0.5f, normal});
    m.vertices.push_back({c + u * 0.5f + v * 0.5f, normal});
    m.vertices.push_back({c - u * 0.5f + v * 0.5f, normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
    MeshData m;
    addQuad(m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    addQuad(m, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    addQuad(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    addQuad(m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
    addQuad(m, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
    addQuad(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    return m;
}

MeshData plane() {
    MeshData m;
    const glm::vec3 up{0, 1, 0};
    m.vertices = {{{-0.5f, 0, -0.5f}, up}, {{0.5f, 0, -0.5f}, up}, {{0.5f, 0, 0.5f}, up}, {{-0.5f, 0, 0.5f}, up}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// A grid of rings x segments; ring r at height y(r) with radius rad(r) and a normal.
template <class RingFn>
void addRings(MeshData& m, int rings, RingFn ring) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        // The last column repeats angle 0 at a full turn, so quads need no wrap at the seam. A
        // ring therefore has 25 vertices for 24 segments, which is the stride used below.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const glm::vec2 dir{std::cos(a), std::sin(a)};
            m.vertices.push_back(ring(r, dir));
        }
    }
    const std::uint32_t stride = kSegments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            m.indices.insert(m.indices.end(), {i, i + stride, i + 1, i + 1, i + stride, i + stride + 1});
        }
    }
}

// A sphere of radius 0.5 whose upper half is raised by `lift` and lower half lowered by it;
// the band stitching the two halves is the capsule's straight part.
MeshData roundShape(float lift) {
    MeshData m;
    addRings(m, kRings, [&](int r, glm::vec2 dir) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / kRings;  // 0 at the top
        const glm::vec3 n{std::sin(phi) * dir.x, std::cos(phi), std::sin(phi) * dir.y};
        glm::vec3 p = n * 0.5f;
        // The middle ring, 6 of 12, counts as upper. With a lift of 0.5 it lies at y 0.5 and the
        // poles at 1 and -1. An odd kRings would leave no ring on the equator.
        p.y += r <= kRings / 2 ? lift : -lift;
        return Vertex{p, n};
    });
    return m;
}

// Caps get vertices of their own because their normals point along y, while the cylinder's side
// has radial normals at the same rim.
void addDisc(MeshData& m, float y, float ny) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n{0, ny, 0};
    m.vertices.push_back({{0, y, 0}, n});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        m.vertices.push_back({{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, n});
    }
    // The last triangle, s = 23, ends at centre + 25, the repeated rim vertex, so no modulo is
    // needed.
    for (std::uint32_t s = 0; s < kSegments; ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

MeshData cylinder() {
    MeshData m;
    addRings(m, 1, [](int r, glm::vec2 dir) {
        const glm::vec3 n{dir.x, 0, dir.y};
        return Vertex{n * 0.5f + glm::vec3(0, r == 0 ? 0.5f : -0.5f, 0), n};
    });
    addDisc(m, 0.5f, 1.0f);
    addDisc(m, -0.5f, -1.0f);
    return m;
}

}  // namespace

MeshData makePrimitive(eng::MeshShape shape) {
    switch (shape) {
        case eng::MeshShape::Box: return box();
        case eng::MeshShape::Sphere: return roundShape(0.0f);
        case eng::MeshShape::Cylinder: return cylinder();
        case eng::MeshShape::Capsule: return roundShape(0.5f);
        case eng::MeshShape::Plane: return plane();
    }
    // Reached only by a value outside the cases above, which then gets a box.
    return box();
}

}  // namespace frontend
