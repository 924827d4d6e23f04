// The flat stretch's parts, as a scene file names them.
#include "engine/terrain/TerrainFlat.hpp"

namespace eng {

void TerrainFlat::reflect(RecordParts<TerrainFlat>& p) {
    p.part("center", &TerrainFlat::center)
        .part("size", &TerrainFlat::size)
        .part("yaw", &TerrainFlat::yaw)
        .part("height", &TerrainFlat::height)
        .part("blend", &TerrainFlat::blend)
        .part("layer", &TerrainFlat::layer);
}

}  // namespace eng
