// A regular grid of heights: `columns` samples along x, `rows` along z, `spacing` metres
// apart, sample (0, 0) at local (-width/2, -depth/2). Heights are row-major (index
// row * columns + column) in one array that never moves once sized, so the physics ground can
// read it in place. Edits mark the tiles they touch; each tile keeps a revision number, so
// every reader (the render mesh, the physics bounds) rebuilds only what changed since it
// last looked.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/terrain/GroundLayer.hpp"

namespace eng {

class HeightField {
public:
    HeightField() = default;
    // A flat field at height 0; `tileCells` cells per tile side (the last tiles may be smaller).
    HeightField(int columns, int rows, float spacing, int tileCells);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float spacing() const { return spacing_; }
    float width() const { return static_cast<float>(columns_ - 1) * spacing_; }
    float depth() const { return static_cast<float>(rows_ - 1) * spacing_; }
    bool empty() const { return heights_.empty(); }

    float height(int column, int row) const { return heights_[index(column, row)]; }
    void setHeight(int column, int row, float h) { heights_[index(column, row)] = h; }
    const float* data() const { return heights_.data(); }
    float* data() { return heights_.data(); }
    float minHeight() const;
    float maxHeight() const;
    // FNV-1a of the heights' bytes: equal only when every height is equal bit for bit (a
    // replay's check).
    std::uint64_t digest() const;

    const LayerWeights& layers(int column, int row) const { return layers_[index(column, row)]; }
    void setLayers(int column, int row, const LayerWeights& w) { layers_[index(column, row)] = w; }

    // Local position of a sample, y its height.
    glm::vec3 point(int column, int row) const;
    // Height and upward normal at local (x, z), on the triangle of the cell below it (cells
    // split along the (c + 1, r) - (c, r + 1) diagonal); outside the grid, the nearest edge's.
    float heightAt(float x, float z) const;
    glm::vec3 normalAt(float x, float z) const;
    // The normal at a sample, from its neighbours (central differences).
    glm::vec3 sampleNormal(int column, int row) const;

    // --- tiles --------------------------------------------------------------------------
    int tileCells() const { return tileCells_; }
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    // The cells of tile (tx, tz): first cell and one past the last, per axis.
    glm::ivec4 tileCellRange(int tx, int tz) const;
    std::uint64_t tileRevision(int tx, int tz) const { return tileRevisions_[tz * tilesX_ + tx]; }
    // After editing samples [c0, c1] x [r0, r1] (inclusive): every tile that draws one of them
    // (a sample on a tile border belongs to both) gets a new revision.
    void markChanged(int c0, int r0, int c1, int r1);
    // Bumped by every markChanged.
    std::uint64_t revision() const { return revision_; }

private:
    struct Triangle {
        float fx = 0, fz = 0, h = 0, dx = 0, dz = 0, height = 0;  // dx, dz: rise per cell
    };
    Triangle triangleAt(float x, float z) const;
    std::size_t index(int column, int row) const { return static_cast<std::size_t>(row) * columns_ + column; }

    int columns_ = 0, rows_ = 0;
    float spacing_ = 1.0f;
    int tileCells_ = 32, tilesX_ = 0, tilesZ_ = 0;
    std::vector<float> heights_;
    std::vector<LayerWeights> layers_;
    std::vector<std::uint64_t> tileRevisions_;
    std::uint64_t revision_ = 1;
};

}  // namespace eng
