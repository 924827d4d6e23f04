// The terrain's drawn tiles: they cover the field with its world heights and the physics
// ground's triangles, carry the layers' colours, and after an edit only the tiles that draw
// the changed samples are built again; a hidden terrain is dropped, a regenerated one rebuilt.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/terrain/Terrain.hpp"
#include "frontend/view/TerrainMeshes.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

// 64 x 32 m at 1 m: 64 x 32 cells, tiles of 16 cells: 4 x 2 tiles.
json ground() {
    return {{"name", "Ground"},
            {"position", {10, 1, 0}},
            {"components",
             {{{"type", "Terrain"}, {"size", {64, 32}}, {"spacing", 1}, {"tileCells", 16}, {"relief", 5}, {"featureSize", 20},
               {"flats", {{{"center", {-24, 0}}, {"size", {8, 8}}, {"blend", 0}, {"layer", "asphalt"}}}}}}}};
}

struct Fixture {
    std::unique_ptr<eng::Runtime> rt = test::serviceRuntime(test::sceneOf({ground()}));
    frontend::TerrainMeshes meshes;
    eng::Terrain& terrain() { return *rt->scene().resolvePath("/Ground")->getComponent<eng::Terrain>(); }
};

TEST(TerrainMeshes, TilesCoverTheFieldAtItsWorldHeights) {
    Fixture f;
    f.meshes.update(f.rt->scene());
    ASSERT_EQ(f.meshes.meshes().size(), 1u);
    const frontend::TerrainMesh& m = *f.meshes.meshes()[0];
    ASSERT_EQ(m.tiles.size(), 8u);
    EXPECT_EQ(f.meshes.tilesBuilt(), 8);
    std::size_t triangles = 0;
    for (const frontend::TerrainTile& t : m.tiles) {
        EXPECT_EQ(t.vertices.size(), 17u * 17u);
        triangles += t.indices.size() / 3;
        for (const frontend::TerrainVertex& v : t.vertices) {
            EXPECT_NEAR(v.position.y, f.terrain().heightAt(v.position.x, v.position.z), 1e-4f);
            EXPECT_EQ(v.uv, glm::vec2(v.position.x, v.position.z));
            EXPECT_GT(v.normal.y, 0.0f);
            EXPECT_GE(v.position.y, t.boundsMin.y);
            EXPECT_LE(v.position.y, t.boundsMax.y);
        }
    }
    EXPECT_EQ(triangles, 64u * 32u * 2u);
    // The first cell of the first tile splits along the (1, 0) - (0, 1) diagonal.
    const std::vector<std::uint32_t> first(m.tiles[0].indices.begin(), m.tiles[0].indices.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::uint32_t>{0, 17, 1, 1, 17, 18}));
    // The first vertex is the field's corner, placed by the terrain's position.
    EXPECT_EQ(m.tiles[0].vertices[0].position.x, 10.0f - 32.0f);
    EXPECT_EQ(m.tiles[0].vertices[0].position.z, -16.0f);
}

TEST(TerrainMeshes, ColoursFollowTheLayers) {
    Fixture f;
    f.meshes.update(f.rt->scene());
    const frontend::TerrainTile& t = f.meshes.meshes()[0]->tiles[0];  // x -32 … -16: the asphalt flat at -24
    const frontend::TerrainVertex& onFlat = t.vertices[16 * 17 + 8];   // local (-24, 0)
    EXPECT_EQ(onFlat.layers[static_cast<int>(eng::GroundLayer::Asphalt)], 255);
    EXPECT_EQ(onFlat.color, frontend::groundLayerColors()[static_cast<int>(eng::GroundLayer::Asphalt)]);
}

TEST(TerrainMeshes, AnEditRebuildsOnlyTheTilesItTouches) {
    Fixture f;
    f.meshes.update(f.rt->scene());
    f.meshes.update(f.rt->scene());
    EXPECT_EQ(f.meshes.tilesBuilt(), 0);  // nothing changed
    eng::HeightField& field = f.terrain().editField();
    field.setHeight(40, 8, 9.0f);  // inside tile (2, 0), away from its borders
    field.markChanged(40, 8, 40, 8);
    f.meshes.update(f.rt->scene());
    EXPECT_EQ(f.meshes.tilesBuilt(), 1);
    for (const frontend::TerrainTile& t : f.meshes.meshes()[0]->tiles) EXPECT_EQ(t.changed, t.tx == 2 && t.tz == 0);
    const frontend::TerrainTile& edited = f.meshes.meshes()[0]->tiles[2];
    EXPECT_FLOAT_EQ(edited.vertices[8 * 17 + 8].position.y, 1.0f + 9.0f);
}

TEST(TerrainMeshes, ABoxIsOutOfViewOnlyWhenWhollyBeyondOneSide) {
    // Looking down +z from the origin, 60 degrees, near 0.3, far 1000.
    const glm::mat4 viewProj = eng::Camera::projectionMatrix(false, 5.0f, 60.0f, 16.0f / 9.0f) *
                               eng::Camera::viewMatrix(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    struct Case { glm::vec3 lo, hi; bool inView; };
    for (const Case& k : {Case{{-1, -1, 10}, {1, 1, 12}, true},        // ahead
                          Case{{-1, -1, -12}, {1, 1, -10}, false},     // behind
                          Case{{200, -1, 10}, {210, 1, 12}, false},    // far to the right
                          Case{{-50, -1, -5}, {50, 1, 5}, true},       // around the eye
                          Case{{-1, -1, 5000}, {1, 1, 5010}, false}})  // past the far plane
        EXPECT_EQ(frontend::boxMayBeInView(viewProj, k.lo, k.hi), k.inView) << k.lo.x << ", " << k.lo.z;
}

TEST(TerrainMeshes, HiddenTerrainsAreDroppedAndRegeneratedOnesRebuilt) {
    Fixture f;
    f.meshes.update(f.rt->scene());
    f.terrain().regenerate();
    f.meshes.update(f.rt->scene());
    EXPECT_EQ(f.meshes.tilesBuilt(), 8);
    f.rt->scene().resolvePath("/Ground")->setActive(false);
    f.meshes.update(f.rt->scene());
    EXPECT_TRUE(f.meshes.meshes().empty());
}

}  // namespace
