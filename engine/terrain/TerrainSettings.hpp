// What a terrain is generated from: plain numbers a scene file or a content tool writes, so the
// same settings give the same heights bit for bit on every run (no clock, no library noise).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/terrain/GroundLayer.hpp"
#include "engine/terrain/TerrainFlat.hpp"

namespace eng {

struct TerrainSettings {
    glm::vec2 size{100.0f};   // metres along x and z, centred on the terrain's origin
    float spacing = 2.0f;     // metres between samples
    int tileCells = 32;       // cells per side of a render tile
    std::uint32_t seed = 1;
    float relief = 0.0f;      // metres from the lowest to the highest hill; 0 for flat
    float featureSize = 80.0f;  // metres across the largest hills
    float edgeBlend = 0.0f;   // metres over which the relief falls to 0 at the border
    GroundLayer layer = GroundLayer::Grass;  // the paint away from the flats
    float steepDegrees = 18.0f;  // slopes past this show bare dirt
    std::vector<TerrainFlat> flats;
};

std::optional<GroundLayer> groundLayerNamed(std::string_view name);
const char* groundLayerName(GroundLayer layer);

}  // namespace eng
