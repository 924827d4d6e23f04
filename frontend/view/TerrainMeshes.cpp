// Terrain tiles for drawing (see the header).
#include "frontend/view/TerrainMeshes.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/terrain/Terrain.hpp"

namespace frontend {

// Keeps a mesh for each active terrain from one update to the next, so that unchanged tiles cost
// no rebuilding. update() carries cached meshes over by terrain handle and calls
// buildTerrainTile() for what is new or edited, which reads the height field and mixes vertex
// colours from the palette. The pointers in shown_ lead into meshes_, so they hold only until the
// next update(). boxMayBeInView() keeps no state and works on any box.
const std::array<glm::vec4, eng::kGroundLayerCount>& groundLayerColors() {
    // Grass, dirt, gravel, snow, asphalt: told apart at a glance from the chase camera, snow
    // a little below white so the sun still shades it.
    static const std::array<glm::vec4, eng::kGroundLayerCount> colors = {
        glm::vec4(0.36f, 0.48f, 0.24f, 1.0f), glm::vec4(0.46f, 0.35f, 0.23f, 1.0f), glm::vec4(0.55f, 0.53f, 0.49f, 1.0f),
        glm::vec4(0.78f, 0.81f, 0.86f, 1.0f), glm::vec4(0.22f, 0.22f, 0.24f, 1.0f)};
    return colors;
}

bool boxMayBeInView(const glm::mat4& viewProj, const glm::vec3& lo, const glm::vec3& hi) {
    // Per clip plane (x, y, z against +-w), count the corners outside it.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    // The bits of k pick the corner: k = 5 takes hi.x, lo.y and hi.z.
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 p((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        const glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing with w instead of dividing by it keeps corners at or behind the eye
            // usable, where w is zero or negative.
            if (c[axis] < -c.w) ++outside[2 * axis];
            if (c[axis] > c.w) ++outside[2 * axis + 1];
        }
    }
    // Corners beyond different planes do not add up: four off to the left and four to the right
    // may span the view, so that box stays.
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

TerrainTile buildTerrainTile(const eng::Terrain& terrain, int tx, int tz) {
    const eng::HeightField& f = terrain.field();
    const glm::vec3 origin = terrain.origin();
    const glm::ivec4 cells = f.tileCellRange(tx, tz);
    TerrainTile tile;
    tile.tx = tx;
    tile.tz = tz;
    tile.revision = f.tileRevision(tx, tz);
    const int across = cells.z - cells.x + 1;
    const auto& palette = groundLayerColors();
    // Inside out at first, so the first vertex sets both bounds.
    tile.boundsMin = glm::vec3(1e30f);
    tile.boundsMax = glm::vec3(-1e30f);
    for (int r = cells.y; r <= cells.w; ++r)
        for (int c = cells.x; c <= cells.z; ++c) {
            TerrainVertex v;
            v.position = origin + f.point(c, r);
            v.normal = f.sampleNormal(c, r);
            v.uv = glm::vec2(v.position.x, v.position.z);
            v.layers = f.layers(c, r);
            glm::vec4 color(0.0f);
            float total = 0.0f;
            for (std::size_t k = 0; k < eng::kGroundLayerCount; ++k) {
                color += palette[k] * static_cast<float>(v.layers[k]);
                total += static_cast<float>(v.layers[k]);
            }
            // Dividing by the sum lets weights have any total: 200 grass and 50 dirt mix 0.8 to
            // 0.2. With no weight at all, grass avoids 0 / 0.
            v.color = total > 0.0f ? color / total : palette[0];
            tile.boundsMin = glm::min(tile.boundsMin, v.position);
            tile.boundsMax = glm::max(tile.boundsMax, v.position);
            tile.vertices.push_back(v);
        }
    // Each cell in two triangles along its (c + 1, r) - (c, r + 1) diagonal, as the physics
    // ground splits it, so the wheels stand on what is drawn.
    for (int r = 0; r + cells.y < cells.w; ++r)
        for (int c = 0; c + cells.x < cells.z; ++c) {
            // Relies on the vertices being pushed row by row: with 33 across, at(0, 1) for r = 1,
            // c = 2 is 2 * 33 + 2 = 68.
            const auto at = [&](int dc, int dr) { return static_cast<std::uint32_t>((r + dr) * across + c + dc); };
            tile.indices.insert(tile.indices.end(), {at(0, 0), at(0, 1), at(1, 0), at(1, 0), at(0, 1), at(1, 1)});
        }
    return tile;
}

void TerrainMeshes::update(eng::Scene& scene) {
    built_ = 0;
    shown_.clear();
    std::unordered_map<std::uint64_t, TerrainMesh> kept;
    for (eng::Terrain* t : scene.componentsOfType<eng::Terrain>()) {
        if (!t->object().activeInHierarchy()) continue;
        const std::uint64_t key = (std::uint64_t{t->handleIndex()} << 32) | t->handleGeneration();
        TerrainMesh mesh;
        if (auto it = meshes_.find(key); it != meshes_.end()) mesh = std::move(it->second);
        const eng::HeightField& f = t->field();
        // Vertices hold world positions, so a moved terrain needs all its tiles again, just as a
        // regenerated or resized one does.
        if (mesh.generation != t->generation() || mesh.origin != t->origin() ||
            mesh.tiles.size() != static_cast<std::size_t>(f.tilesX() * f.tilesZ())) {
            mesh.tiles.clear();
            mesh.generation = t->generation();
            mesh.origin = t->origin();
        }
        mesh.key = key;
        if (mesh.tiles.empty()) {
            for (int tz = 0; tz < f.tilesZ(); ++tz)
                for (int tx = 0; tx < f.tilesX(); ++tx) mesh.tiles.push_back(buildTerrainTile(*t, tx, tz));
            built_ += static_cast<int>(mesh.tiles.size());
        } else {
            for (TerrainTile& tile : mesh.tiles) {
                // Also clears the flag left by the previous update; a rebuilt tile gets it back
                // from TerrainTile's default.
                tile.changed = tile.revision != f.tileRevision(tile.tx, tile.tz);
                if (!tile.changed) continue;
                tile = buildTerrainTile(*t, tile.tx, tile.tz);
                ++built_;
            }
        }
        kept.emplace(key, std::move(mesh));
    }
    // Terrains not met in this pass are dropped with the old map.
    meshes_ = std::move(kept);
    for (const auto& [key, mesh] : meshes_) shown_.push_back(&mesh);
    // The map's order is unspecified; sorting by key keeps the list steady.
    std::sort(shown_.begin(), shown_.end(), [](const TerrainMesh* a, const TerrainMesh* b) { return a->key < b->key; });
}

}  // namespace frontend
