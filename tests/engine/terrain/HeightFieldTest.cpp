// The height grid: sampling on the same triangles the physics ground uses, normals, and the
// tile revisions an edit bumps (what the render mesh and the physics bounds rebuild from).
#include <gtest/gtest.h>

#include "engine/terrain/HeightField.hpp"

namespace {

// 5 x 5 samples, 1 m apart, centred: sample (c, r) at local (c - 2, r - 2); tiles of 2 cells.
eng::HeightField grid() { return eng::HeightField(5, 5, 1.0f, 2); }

TEST(HeightField, SamplesAreCentredAndRowMajor) {
    eng::HeightField f = grid();
    f.setHeight(3, 1, 7.0f);
    EXPECT_EQ(f.data()[1 * 5 + 3], 7.0f);
    EXPECT_EQ(f.point(0, 0), glm::vec3(-2, 0, -2));
    EXPECT_EQ(f.point(3, 1), glm::vec3(1, 7, -1));
    EXPECT_FLOAT_EQ(f.width(), 4.0f);
    EXPECT_FLOAT_EQ(f.depth(), 4.0f);
}

TEST(HeightField, HeightAtFollowsTheCellsTrianglesAcrossTheDiagonal) {
    // One raised corner (c + 1, r + 1) of cell (2, 2): only the far triangle sees it.
    eng::HeightField f = grid();
    f.setHeight(3, 3, 4.0f);
    struct Case { float x, z, h; };
    for (const Case& k : {Case{0.0f, 0.0f, 0.0f}, Case{0.25f, 0.25f, 0.0f}, Case{0.5f, 0.5f, 0.0f},  // near half, on the diagonal
                          Case{0.75f, 0.75f, 2.0f}, Case{1.0f, 1.0f, 4.0f}, Case{1.0f, 0.5f, 2.0f}})
        EXPECT_NEAR(f.heightAt(k.x, k.z), k.h, 1e-5f) << k.x << ", " << k.z;
}

TEST(HeightField, APlaneIsSampledExactlyWithItsNormal) {
    // A slope rising 0.5 m per metre along x.
    eng::HeightField f = grid();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) f.setHeight(c, r, 0.5f * static_cast<float>(c));
    EXPECT_NEAR(f.heightAt(0.3f, -1.7f), 0.5f * 2.3f, 1e-5f);
    const glm::vec3 n = f.normalAt(0.3f, -1.7f);
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
    EXPECT_NEAR(n.x, expected.x, 1e-5f);
    EXPECT_NEAR(n.y, expected.y, 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-5f);
    EXPECT_NEAR(f.sampleNormal(2, 2).x, expected.x, 1e-5f);
}

TEST(HeightField, OutsideTheGridReadsTheNearestEdge) {
    eng::HeightField f = grid();
    f.setHeight(4, 2, 3.0f);
    EXPECT_NEAR(f.heightAt(50.0f, 0.0f), 3.0f, 1e-5f);
    EXPECT_NEAR(f.heightAt(-50.0f, -50.0f), 0.0f, 1e-5f);
    EXPECT_EQ(eng::HeightField().heightAt(1.0f, 1.0f), 0.0f);
}

TEST(HeightField, TilesCoverEveryCellOnce) {
    eng::HeightField f(8, 6, 1.0f, 3);  // 7 x 5 cells: tiles of 3, 3, 1 by 3, 2
    ASSERT_EQ(f.tilesX(), 3);
    ASSERT_EQ(f.tilesZ(), 2);
    EXPECT_EQ(f.tileCellRange(2, 1), glm::ivec4(6, 3, 7, 5));
    int cells = 0;
    for (int tz = 0; tz < f.tilesZ(); ++tz)
        for (int tx = 0; tx < f.tilesX(); ++tx) {
            const glm::ivec4 t = f.tileCellRange(tx, tz);
            cells += (t.z - t.x) * (t.w - t.y);
        }
    EXPECT_EQ(cells, 7 * 5);
}

TEST(HeightField, AnEditBumpsOnlyTheTilesThatDrawTheSamplesOrTheirNormals) {
    // 9 x 9 samples, tiles of 2 cells: 4 x 4 tiles.
    eng::HeightField f(9, 9, 1.0f, 2);
    auto revisions = [&] {
        std::vector<std::uint64_t> out;
        for (int tz = 0; tz < 4; ++tz)
            for (int tx = 0; tx < 4; ++tx) out.push_back(f.tileRevision(tx, tz));
        return out;
    };
    const auto before = revisions();
    const std::uint64_t rev = f.revision();
    f.setHeight(7, 7, 1.0f);  // in tile (3, 3); its normal's neighbours reach tile (2, *) at c = 6
    f.markChanged(7, 7, 7, 7);
    EXPECT_GT(f.revision(), rev);
    const auto after = revisions();
    for (int tz = 0; tz < 4; ++tz)
        for (int tx = 0; tx < 4; ++tx) {
            const bool changed = after[tz * 4 + tx] != before[tz * 4 + tx];
            EXPECT_EQ(changed, tx >= 2 && tz >= 2) << tx << ", " << tz;
        }
}

}  // namespace
