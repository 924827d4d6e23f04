// Generation from settings: the same settings give the same heights bit for bit, a seed
// changes them, the relief stays within 0 … relief, the flats are level under them and blend
// back out, the border falls to 0, and the paint follows the flats, the slopes and the base.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/terrain/TerrainGenerator.hpp"

namespace {

eng::TerrainSettings hills() {
    eng::TerrainSettings s;
    s.size = {200.0f, 160.0f};
    s.spacing = 2.0f;
    s.seed = 7;
    s.relief = 12.0f;
    s.featureSize = 60.0f;
    return s;
}

int weight(const eng::HeightField& f, int c, int r, eng::GroundLayer l) { return f.layers(c, r)[static_cast<int>(l)]; }

TEST(TerrainGenerator, SizeAndSpacingGiveTheGrid) {
    const eng::HeightField f = eng::generateTerrain(hills()).field;
    EXPECT_EQ(f.columns(), 101);
    EXPECT_EQ(f.rows(), 81);
    EXPECT_FLOAT_EQ(f.spacing(), 2.0f);
    EXPECT_EQ(f.tilesX(), 4);  // 100 cells in tiles of 32
}

TEST(TerrainGenerator, SameSettingsSameBitsAndASeedChangesThem) {
    const eng::HeightField a = eng::generateTerrain(hills()).field;
    const eng::HeightField b = eng::generateTerrain(hills()).field;
    const std::size_t bytes = sizeof(float) * a.columns() * a.rows();
    EXPECT_EQ(std::memcmp(a.data(), b.data(), bytes), 0);
    eng::TerrainSettings other = hills();
    other.seed = 8;
    EXPECT_NE(std::memcmp(a.data(), eng::generateTerrain(other).field.data(), bytes), 0);
}

// The generator skips the flats a sample is out of reach of and reuses lattice corners along
// a row; neither may change a bit of what the plain sum of relief and every flat's weight gives.
TEST(TerrainGenerator, EverySampleIsThePlainSumOfReliefAndEveryFlatBitForBit) {
    eng::TerrainSettings s = hills();
    s.relief = 20.0f;
    s.edgeBlend = 0.0f;
    s.steepDegrees = 80.0f;  // no slope here is bare, so the paint is the flats' alone
    s.flats = {
        {.center = {10.0f, -20.0f}, .size = {20.0f, 40.0f}, .yaw = 0.0f, .height = 0.5f, .blend = 10.0f, .layer = "gravel"},
        {.center = {-40.0f, 30.0f}, .size = {60.0f, 6.0f}, .yaw = 37.0f, .height = 2.0f, .blend = 15.0f, .layer = "asphalt"},  // turned
        {.center = {60.0f, 50.0f}, .size = {8.0f, 8.0f}, .yaw = 0.0f, .height = -1.0f, .blend = 0.0f, .layer = "dirt"},    // hard edge
        {.center = {-70.0f, -60.0f}, .size = {0.0f, 0.0f}, .yaw = 90.0f, .height = 3.0f, .blend = 4.0f, .layer = "snow"},  // a point
        {.center = {0.0f, 0.0f}, .size = {400.0f, 400.0f}, .yaw = 10.0f, .height = 1.0f, .blend = 2.0f, .layer = "dirt"},  // over all
        {.center = {500.0f, 0.0f}, .size = {10.0f, 10.0f}, .yaw = 0.0f, .height = 9.0f, .blend = 5.0f, .layer = "snow"},   // off the grid
    };
    // The last but one covers everything: take it out too, or every sample is its height.
    for (bool overAll : {false, true}) {
        eng::TerrainSettings t = s;
        if (!overAll) t.flats.erase(t.flats.begin() + 4);
        const eng::HeightField f = eng::generateTerrain(t).field;
        int heightsDiffer = 0, paintDiffers = 0;
        for (int r = 0; r < f.rows(); ++r)
            for (int c = 0; c < f.columns(); ++c) {
                const glm::vec3 p = f.point(c, r);
                float h = eng::reliefAt(t, p.x, p.z);
                for (const eng::TerrainFlat& flat : t.flats) h += (flat.height - h) * eng::flatWeight(flat, p.x, p.z);
                heightsDiffer += std::memcmp(&h, &p.y, sizeof h) != 0;
                // Each painted flat lays its share over what lies under it.
                std::array<float, eng::kGroundLayerCount> w{};
                w[static_cast<int>(t.layer)] = 1.0f;
                for (const eng::TerrainFlat& flat : t.flats) {
                    const float a = eng::paintWeight(flat, p.x, p.z);
                    for (float& x : w) x *= 1.0f - a;
                    w[static_cast<int>(*eng::groundLayerNamed(flat.layer))] += a;
                }
                for (std::size_t k = 0; k < eng::kGroundLayerCount; ++k)
                    paintDiffers += f.layers(c, r)[k] != std::lround(std::clamp(w[k], 0.0f, 1.0f) * 255.0f);
            }
        EXPECT_EQ(heightsDiffer, 0) << (overAll ? "with" : "without") << " the flat over everything";
        EXPECT_EQ(paintDiffers, 0) << (overAll ? "with" : "without") << " the flat over everything";
    }
}

TEST(TerrainGenerator, ReliefRisesFromZeroWithinItsHeightAndGently) {
    const eng::HeightField f = eng::generateTerrain(hills()).field;
    EXPECT_GE(f.minHeight(), 0.0f);
    EXPECT_LE(f.maxHeight(), 12.0f);
    EXPECT_GT(f.maxHeight(), 1.0f);  // some hill at all
    float steepest = 1.0f;
    for (int r = 0; r < f.rows(); ++r)
        for (int c = 0; c < f.columns(); ++c) steepest = std::min(steepest, f.sampleNormal(c, r).y);
    EXPECT_GT(steepest, std::cos(glm::radians(30.0f)));  // gentle: no slope past 30 degrees
}

TEST(TerrainGenerator, AFlatIsLevelInsideAndBlendsOut) {
    eng::TerrainSettings s = hills();
    s.relief = 30.0f;  // hills everywhere, so the flat shows
    s.flats.push_back({.center = {10.0f, -20.0f}, .size = {20.0f, 40.0f}, .yaw = 0.0f, .height = 0.5f, .blend = 10.0f});
    const eng::GeneratedTerrain g = eng::generateTerrain(s);
    EXPECT_TRUE(g.errors.empty());
    for (float x : {0.5f, 10.0f, 19.5f})
        for (float z : {-39.5f, -20.0f, -0.5f}) EXPECT_NEAR(g.field.heightAt(x, z), 0.5f, 1e-5f) << x << ", " << z;
    // Past the blend the relief is back, unchanged.
    EXPECT_FLOAT_EQ(g.field.heightAt(40.0f, -20.0f), eng::reliefAt(s, 40.0f, -20.0f));
    // Half way through the blend, half way between.
    EXPECT_FLOAT_EQ(eng::flatWeight(s.flats[0], 25.0f, -20.0f), 0.5f);
}

TEST(TerrainGenerator, ATurnedFlatLevelsAlongItsTurn) {
    eng::TerrainFlat road{.center = {0.0f, 0.0f}, .size = {4.0f, 60.0f}, .yaw = 90.0f, .height = 0.0f, .blend = 0.0f};
    EXPECT_FLOAT_EQ(eng::flatWeight(road, 25.0f, 0.0f), 1.0f);  // turned to run along x
    EXPECT_FLOAT_EQ(eng::flatWeight(road, 0.0f, 25.0f), 0.0f);
}

TEST(TerrainGenerator, TheBorderFallsToZero) {
    eng::TerrainSettings s = hills();
    s.relief = 30.0f;
    s.edgeBlend = 20.0f;
    const eng::HeightField f = eng::generateTerrain(s).field;
    for (int c = 0; c < f.columns(); ++c) {
        EXPECT_EQ(f.height(c, 0), 0.0f);
        EXPECT_EQ(f.height(c, f.rows() - 1), 0.0f);
    }
    for (int r = 0; r < f.rows(); ++r) EXPECT_EQ(f.height(0, r), 0.0f);
}

TEST(TerrainGenerator, PaintFollowsBaseFlatsAndSlopes) {
    eng::TerrainSettings s;
    s.size = {100.0f, 100.0f};
    s.layer = eng::GroundLayer::Snow;
    s.flats.push_back({.center = {0.0f, 0.0f}, .size = {10.0f, 10.0f}, .height = 0.0f, .blend = 30.0f, .layer = "asphalt"});
    // A ramp at the east edge, steeper than the bare-dirt slope.
    s.flats.push_back({.center = {45.0f, 0.0f}, .size = {1.0f, 100.0f}, .height = 20.0f, .blend = 10.0f});
    const eng::HeightField f = eng::generateTerrain(s).field;
    const int mid = f.columns() / 2;
    EXPECT_EQ(weight(f, mid, mid, eng::GroundLayer::Asphalt), 255);
    // The paint stops within a few metres of the flat's edge, though its level blends on.
    EXPECT_EQ(weight(f, mid + 5, mid, eng::GroundLayer::Asphalt), 0);  // 10 m out
    EXPECT_EQ(weight(f, mid + 5, mid, eng::GroundLayer::Snow), 255);
    EXPECT_GT(weight(f, mid + 20, mid, eng::GroundLayer::Dirt), 200);  // 40 m out, on the ramp
}

TEST(TerrainGenerator, AGridTooLargeIsCutWithAnError) {
    eng::TerrainSettings s;
    struct Case { glm::vec2 size; float spacing; glm::ivec2 grid; int errors; };
    for (const Case& k : {Case{{100, 50}, 2, {51, 26}, 0}, Case{{1e30f, 10}, 1, {eng::kMaxTerrainCells + 1, 11}, 1},
                          Case{{600, 600}, 0, {eng::kMaxTerrainCells + 1, eng::kMaxTerrainCells + 1}, 2},  // 0: the finest, 5 cm
                          Case{{-5, 0}, 1, {2, 2}, 0}}) {
        s.size = k.size;
        s.spacing = k.spacing;
        std::vector<std::string> errors;
        EXPECT_EQ(eng::terrainGrid(s, &errors), k.grid) << k.size.x;
        EXPECT_EQ(static_cast<int>(errors.size()), k.errors) << k.size.x;
    }
    std::vector<std::string> errors;
    s.size = {1e30f, 10};
    s.spacing = 1;
    eng::terrainGrid(s, &errors);
    EXPECT_EQ(errors[0], "size / spacing: x asks for more than 2048 cells; cut to 2048");
}

TEST(TerrainGenerator, AnUnknownLayerIsAnErrorNamingTheFlat) {
    eng::TerrainSettings s = hills();
    s.flats.resize(3);
    s.flats[2].layer = "lava";
    const eng::GeneratedTerrain g = eng::generateTerrain(s);
    ASSERT_EQ(g.errors.size(), 1u);
    EXPECT_EQ(g.errors[0], "flats[2].layer: unknown ground layer 'lava' (grass, dirt, gravel, snow, asphalt)");
}

}  // namespace
