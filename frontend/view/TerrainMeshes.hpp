// The drawn form of the shown terrains: each height field cut into its tiles (the field's
// tileCells square), every tile a mesh of its own with world positions, normals, ground-layer
// weights, the colour those weights mix to, and uvs in metres for tiling textures. A tile is
// built again only when its revision in the field moved (an edit marked it) or the terrain
// was generated afresh; `changed` tells the back end which tiles to upload. Pure CPU work.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/terrain/GroundLayer.hpp"

namespace eng {
class Scene;
class Terrain;
}  // namespace eng

namespace frontend {

struct TerrainVertex {
    glm::vec3 position{0.0f};  // world
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};     // the layers' colours mixed by weight (linear)
    glm::vec2 uv{0.0f};        // world x, z in metres: a texture splat tiles by these
    eng::LayerWeights layers{};  // 0 … 255 each, for a splat shader
};

struct TerrainTile {
    int tx = 0, tz = 0;
    std::uint64_t revision = 0;  // the field's tile revision this mesh was built from
    bool changed = true;         // built in the latest update: the back end uploads it again
    std::vector<TerrainVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, each cell split as the physics ground
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

struct TerrainMesh {
    std::uint64_t key = 0;         // the terrain component's handle; stable while it lives
    std::uint64_t generation = 0;  // the terrain's generation the tiles belong to
    glm::vec3 origin{0.0f};        // where the terrain stood: the tiles hold world positions
    std::vector<TerrainTile> tiles;
};

// The colour each ground layer shows as, until the ground textures take over.
const std::array<glm::vec4, eng::kGroundLayerCount>& groundLayerColors();

// Whether some of the box [lo, hi] may be inside the view of `viewProj` (GL clip space): false
// only when all its corners lie beyond one side, so a tile out of sight is not drawn.
bool boxMayBeInView(const glm::mat4& viewProj, const glm::vec3& lo, const glm::vec3& hi);

// The mesh of one tile of a terrain, built now.
TerrainTile buildTerrainTile(const eng::Terrain& terrain, int tx, int tz);

class TerrainMeshes {
public:
    // After each Runtime::frame: picks up shown terrains, rebuilds their changed tiles, and
    // forgets the terrains that are gone or hidden.
    void update(eng::Scene& scene);
    const std::vector<const TerrainMesh*>& meshes() const { return shown_; }
    // Tiles built by the latest update (tests and the bench read it).
    int tilesBuilt() const { return built_; }

private:
    std::unordered_map<std::uint64_t, TerrainMesh> meshes_;
    std::vector<const TerrainMesh*> shown_;
    int built_ = 0;
};

}  // namespace frontend
