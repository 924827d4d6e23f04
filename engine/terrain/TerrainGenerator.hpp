// Builds a height field from TerrainSettings: smooth value noise of a few octaves, hashed from
// the seed with integer arithmetic only, made to rise from 0 (hills, no pits, so the ground
// never drops below the site's edge), then levelled under each flat and at the border, and
// painted by the layer rule (the terrain's layer, dirt on steep slopes, each flat's own).
#pragma once

#include <string>
#include <vector>

#include "engine/terrain/HeightField.hpp"
#include "engine/terrain/TerrainSettings.hpp"

namespace eng {

struct GeneratedTerrain {
    HeightField field;
    // A flat whose layer name is unknown, as "flats[2].layer: unknown ground layer 'x'".
    std::vector<std::string> errors;
};

GeneratedTerrain generateTerrain(const TerrainSettings& settings);

// Samples along x and z for the settings: size / spacing cells plus one, at least 2, and at
// most kMaxTerrainCells + 1 a side (a larger grid is cut, with an error in `errors`), so a
// mistyped size or spacing cannot ask for gigabytes.
constexpr int kMaxTerrainCells = 2048;
glm::ivec2 terrainGrid(const TerrainSettings& settings, std::vector<std::string>* errors = nullptr);

// The relief alone at local (x, z), 0 … relief, before the flats and the border.
float reliefAt(const TerrainSettings& settings, float x, float z);

// How much of a flat holds at local (x, z): 1 inside, easing to 0 over its blend distance.
float flatWeight(const TerrainFlat& flat, float x, float z);
// How much of a flat's paint holds there: 1 inside, easing to 0 within a few metres of its edge.
float paintWeight(const TerrainFlat& flat, float x, float z);

}  // namespace eng
