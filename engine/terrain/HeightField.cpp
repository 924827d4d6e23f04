// Sampling and tile bookkeeping of a height grid (see the header).
#include "engine/terrain/HeightField.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

// Stores a grid of heights with paint weights and answers height and normal queries between the
// samples. Point queries go through triangleAt, which picks one half of a cell; heightAt reads its
// height and normalAt its slopes. Writing a height leaves the tile revisions alone, so an editor
// has to call markChanged afterwards with the range it touched. Sizes are raised to two samples
// per axis, which gives the sampling code at least one whole cell.
HeightField::HeightField(int columns, int rows, float spacing, int tileCells)
    : columns_(std::max(columns, 2)), rows_(std::max(rows, 2)), spacing_(spacing), tileCells_(std::max(tileCells, 1)) {
    heights_.assign(static_cast<std::size_t>(columns_) * rows_, 0.0f);
    LayerWeights grass{};
    grass[static_cast<int>(GroundLayer::Grass)] = 255;
    layers_.assign(heights_.size(), grass);
    // Rounds up so a partial tile still counts: 51 columns make 50 cells, and with 32 cells per
    // tile (50 + 31) / 32 gives 2 tiles.
    tilesX_ = (columns_ - 1 + tileCells_ - 1) / tileCells_;
    tilesZ_ = (rows_ - 1 + tileCells_ - 1) / tileCells_;
    tileRevisions_.assign(static_cast<std::size_t>(tilesX_) * tilesZ_, 1);
}

float HeightField::minHeight() const { return heights_.empty() ? 0.0f : *std::min_element(heights_.begin(), heights_.end()); }
float HeightField::maxHeight() const { return heights_.empty() ? 0.0f : *std::max_element(heights_.begin(), heights_.end()); }

std::uint64_t HeightField::digest() const {
    std::uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(heights_.data());
    // Hashes raw bytes, so 0.0 and -0.0 give different digests although they compare equal.
    for (std::size_t i = 0; i < heights_.size() * sizeof(float); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

glm::vec3 HeightField::point(int column, int row) const {
    return {static_cast<float>(column) * spacing_ - width() * 0.5f, height(column, row),
            static_cast<float>(row) * spacing_ - depth() * 0.5f};
}

HeightField::Triangle HeightField::triangleAt(float x, float z) const {
    const float gx = std::clamp((x + width() * 0.5f) / spacing_, 0.0f, static_cast<float>(columns_ - 1));
    const float gz = std::clamp((z + depth() * 0.5f) / spacing_, 0.0f, static_cast<float>(rows_ - 1));
    // The far edge belongs to the last cell: with 51 columns gx = 50 gives c = 49 and fx = 1, so
    // reading c + 1 stays inside the grid.
    const int c = std::min(static_cast<int>(gx), columns_ - 2);
    const int r = std::min(static_cast<int>(gz), rows_ - 2);
    Triangle t;
    t.fx = gx - static_cast<float>(c);
    t.fz = gz - static_cast<float>(r);
    // Each cell splits along its (c + 1, r) - (c, r + 1) diagonal, as the physics ground and
    // the drawn mesh do, so what a script samples is what the wheels stand on.
    if (t.fx + t.fz <= 1.0f) {
        t.h = height(c, r);
        t.dx = height(c + 1, r) - t.h;
        t.dz = height(c, r + 1) - t.h;
        t.height = t.h + t.dx * t.fx + t.dz * t.fz;
    } else {
        const float h11 = height(c + 1, r + 1);
        t.dx = h11 - height(c, r + 1);
        t.dz = h11 - height(c + 1, r);
        // Works back from the far corner. With corners (c + 1, r) = 1, (c, r + 1) = 2 and h11 = 4,
        // the point fx = fz = 0.75 gets 4 - 2 * 0.25 - 3 * 0.25 = 2.75.
        t.height = h11 - t.dx * (1.0f - t.fx) - t.dz * (1.0f - t.fz);
    }
    return t;
}

float HeightField::heightAt(float x, float z) const {
    if (heights_.empty()) return 0.0f;
    return triangleAt(x, z).height;
}

glm::vec3 HeightField::normalAt(float x, float z) const {
    if (heights_.empty()) return {0.0f, 1.0f, 0.0f};
    const Triangle t = triangleAt(x, z);
    // The slopes are rises per cell, so the upward part is one spacing rather than 1.
    return glm::normalize(glm::vec3(-t.dx, spacing_, -t.dz));
}

glm::vec3 HeightField::sampleNormal(int column, int row) const {
    const int c0 = std::max(column - 1, 0), c1 = std::min(column + 1, columns_ - 1);
    const int r0 = std::max(row - 1, 0), r1 = std::min(row + 1, rows_ - 1);
    // On a border the difference is one-sided, so the divisor is one cell there and two inside.
    const float dx = (height(c1, row) - height(c0, row)) / (static_cast<float>(c1 - c0) * spacing_);
    const float dz = (height(column, r1) - height(column, r0)) / (static_cast<float>(r1 - r0) * spacing_);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

glm::ivec4 HeightField::tileCellRange(int tx, int tz) const {
    const int c0 = tx * tileCells_, r0 = tz * tileCells_;
    return {c0, r0, std::min(c0 + tileCells_, columns_ - 1), std::min(r0 + tileCells_, rows_ - 1)};
}

void HeightField::markChanged(int c0, int r0, int c1, int r1) {
    // A default-built field has no tiles, and the clamps below would get an upper bound under
    // their lower one.
    if (tileRevisions_.empty()) return;
    ++revision_;
    // A sample's normal reads its neighbours, so the tiles one sample beyond see it too.
    c0 = std::clamp(c0 - 1, 0, columns_ - 1), c1 = std::clamp(c1 + 1, 0, columns_ - 1);
    r0 = std::clamp(r0 - 1, 0, rows_ - 1), r1 = std::clamp(r1 + 1, 0, rows_ - 1);
    auto tileOf = [&](int sample, int tiles) { return std::clamp(sample / tileCells_, 0, tiles - 1); };
    // A border sample is also drawn by the tile before it. With 32-cell tiles, editing column 33
    // widens c0 to 32, and 31 / 32 then reaches tile 0.
    const int tx0 = tileOf(std::max(c0 - 1, 0), tilesX_), tx1 = tileOf(c1, tilesX_);
    const int tz0 = tileOf(std::max(r0 - 1, 0), tilesZ_), tz1 = tileOf(r1, tilesZ_);
    for (int tz = tz0; tz <= tz1; ++tz)
        for (int tx = tx0; tx <= tx1; ++tx) tileRevisions_[tz * tilesX_ + tx] = revision_;
}

}  // namespace eng
