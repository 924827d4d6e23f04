// One stretch of a terrain levelled for play (a road, a zone, a start position): a rectangle
// in the terrain's local x/z, turned by `yaw` degrees, at `height`, painted with `layer`; the
// relief around it blends back in over `blend` metres.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/FieldAccess.hpp"

namespace eng {

struct TerrainFlat {
    static constexpr const char* RecordName = "TerrainFlat";
    glm::vec2 center{0.0f};
    glm::vec2 size{10.0f};  // full extents, x and z before the turn
    float yaw = 0.0f;
    float height = 0.0f;
    float blend = 10.0f;
    std::string layer;  // a ground layer's name; empty keeps the terrain's own paint

    static void reflect(RecordParts<TerrainFlat>& p);
};

}  // namespace eng
