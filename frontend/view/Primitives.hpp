// Unit meshes of the primitive shapes, centred on the origin with outward normals:
// box 1 x 1 x 1, sphere of diameter 1, cylinder of diameter 1 and height 1, capsule of
// diameter 1 and height 2, plane 1 x 1 in x and z facing +y. SceneDraw's shapeScale sizes them.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.hpp"

namespace frontend {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

MeshData makePrimitive(eng::MeshShape shape);

}  // namespace frontend
