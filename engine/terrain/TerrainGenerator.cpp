// The terrain's noise, levelling and paint (see the header).
#include "engine/terrain/TerrainGenerator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace eng {
namespace {

constexpr int kOctaves = 3;
// Below this share of the noise the ground stays a plain; above it hills rise, starting level.
constexpr float kPlain = 0.25f;
// A flat's paint ends within this many metres of its edge (its height blends much further).
constexpr float kPaintEdge = 3.0f;
// The finest grid a terrain may ask for, in metres between samples.
constexpr float kMinSpacing = 0.05f;

// A well-mixed hash of a lattice point, as a number in [0, 1).
float lattice(std::uint32_t seed, int x, int z, int octave) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(z) * 0xC2B2AE35u ^ static_cast<std::uint32_t>(octave) * 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float ease(float t) { return t * t * (3.0f - 2.0f * t); }

float smoothstep(float e0, float e1, float x) {
    if (e1 <= e0) return x <= e0 ? 0.0f : 1.0f;  // a hard edge: the edge itself is still inside
    return ease(std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f));
}

// One octave's lattice corners around the last sample. A row of the grid crosses a lattice
// cell in many steps, and hashing the corners is most of the noise's cost.
struct Corners {
    bool known = false;
    int ix = 0, iz = 0;
    float a = 0, b = 0, c = 0, d = 0;
};
using OctaveCorners = std::array<Corners, kOctaves>;

// Value noise of one octave at (x, z) in lattice units, 0 … 1.
float valueNoise(std::uint32_t seed, float x, float z, int octave, Corners& k) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = ease(x - fx), tz = ease(z - fz);
    if (!k.known || ix != k.ix || iz != k.iz) {
        k = {true, ix, iz, lattice(seed, ix, iz, octave), lattice(seed, ix + 1, iz, octave), lattice(seed, ix, iz + 1, octave),
             lattice(seed, ix + 1, iz + 1, octave)};
    }
    const float near = k.a + (k.b - k.a) * tx, far = k.c + (k.d - k.c) * tx;
    return near + (far - near) * tz;
}

float relief(const TerrainSettings& s, float x, float z, OctaveCorners& corners) {
    if (!(s.relief > 0.0f) || !(s.featureSize > 0.0f)) return 0.0f;
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f, cell = s.featureSize;
    for (int o = 0; o < kOctaves; ++o) {
        sum += amplitude * valueNoise(s.seed, x / cell, z / cell, o, corners[static_cast<std::size_t>(o)]);
        weight += amplitude;
        amplitude *= 0.5f;
        cell *= 0.5f;
    }
    const float hill = std::clamp((sum / weight - kPlain) / (1.0f - kPlain), 0.0f, 1.0f);
    return s.relief * hill * hill;
}

// A flat with its turn worked out once, and the box in terrain axes beyond which a point is
// further than `reach` from it. A generator asks each flat about every sample of the grid;
// most samples lie far from most flats, and there the flat's weight is exactly zero.
struct PlacedFlat {
    const TerrainFlat* flat;
    float c, s;
    float boundX, boundZ;  // half-extents of that box, a little generous

    PlacedFlat(const TerrainFlat& f, float reach) : flat(&f) {
        const float yaw = f.yaw * 0.017453292519943295f;
        c = std::cos(yaw);
        s = std::sin(yaw);
        const float hx = f.size.x * 0.5f, hz = f.size.y * 0.5f;
        const float r = std::max(reach, 0.0f);
        boundX = std::abs(c) * std::abs(hx) + std::abs(s) * std::abs(hz) + r;
        boundZ = std::abs(s) * std::abs(hx) + std::abs(c) * std::abs(hz) + r;
        // Rounding in the distance must never put a point the box leaves out within reach.
        boundX += 1e-3f * (1.0f + boundX);
        boundZ += 1e-3f * (1.0f + boundZ);
    }
    // Outside the box: the distance is beyond reach, so the weight would be exactly zero.
    // (A value that is not a number is never "beyond": it takes the full computation.)
    bool beyondReach(float x, float z) const {
        return std::abs(x - flat->center.x) > boundX || std::abs(z - flat->center.y) > boundZ;
    }
    float distanceOutside(float x, float z) const {
        const float dx = x - flat->center.x, dz = z - flat->center.y;
        // Into the flat's own axes: undo its turn about y (x right, z forward).
        const float lx = c * dx - s * dz, lz = s * dx + c * dz;
        const float qx = std::max(std::abs(lx) - flat->size.x * 0.5f, 0.0f);
        const float qz = std::max(std::abs(lz) - flat->size.y * 0.5f, 0.0f);
        return std::sqrt(qx * qx + qz * qz);
    }
};

float heightWeight(const PlacedFlat& p, float x, float z) {
    return 1.0f - smoothstep(0.0f, std::max(p.flat->blend, 0.0f), p.distanceOutside(x, z));
}

float paintReach(const TerrainFlat& flat) { return std::min(std::max(flat.blend, 0.0f), kPaintEdge); }

float paintShare(const PlacedFlat& p, float x, float z) {
    return 1.0f - smoothstep(0.0f, paintReach(*p.flat), p.distanceOutside(x, z));
}

}  // namespace

std::optional<GroundLayer> groundLayerNamed(std::string_view name) {
    for (std::size_t k = 0; k < kGroundLayerCount; ++k)
        if (name == groundLayerName(static_cast<GroundLayer>(k))) return static_cast<GroundLayer>(k);
    return std::nullopt;
}

const char* groundLayerName(GroundLayer layer) {
    switch (layer) {
    case GroundLayer::Grass: return "grass";
    case GroundLayer::Dirt: return "dirt";
    case GroundLayer::Gravel: return "gravel";
    case GroundLayer::Snow: return "snow";
    case GroundLayer::Asphalt: return "asphalt";
    }
    return "grass";
}

float reliefAt(const TerrainSettings& s, float x, float z) {
    OctaveCorners corners;
    return relief(s, x, z, corners);
}

float flatWeight(const TerrainFlat& flat, float x, float z) {
    return heightWeight(PlacedFlat(flat, flat.blend), x, z);
}

float paintWeight(const TerrainFlat& flat, float x, float z) { return paintShare(PlacedFlat(flat, paintReach(flat)), x, z); }

glm::ivec2 terrainGrid(const TerrainSettings& s, std::vector<std::string>* errors) {
    const float spacing = std::max(s.spacing, kMinSpacing);
    glm::ivec2 grid;
    for (int axis = 0; axis < 2; ++axis) {
        // In floats first: a huge size must not overflow the conversion.
        const float cells = std::max(std::round(s.size[axis] / spacing), 1.0f);
        if (!(cells <= static_cast<float>(kMaxTerrainCells)) && errors)
            errors->push_back(std::string("size / spacing: ") + (axis == 0 ? "x" : "z") + " asks for more than " +
                              std::to_string(kMaxTerrainCells) + " cells; cut to " + std::to_string(kMaxTerrainCells));
        grid[axis] = static_cast<int>(std::min(cells, static_cast<float>(kMaxTerrainCells))) + 1;
    }
    return grid;
}

GeneratedTerrain generateTerrain(const TerrainSettings& s) {
    GeneratedTerrain out;
    const float spacing = std::max(s.spacing, kMinSpacing);
    const glm::ivec2 grid = terrainGrid(s, &out.errors);
    const int columns = grid.x, rows = grid.y;
    HeightField f(columns, rows, spacing, std::clamp(s.tileCells, 1, kMaxTerrainCells));

    std::vector<std::optional<GroundLayer>> flatLayers;
    for (std::size_t k = 0; k < s.flats.size(); ++k) {
        const std::string& name = s.flats[k].layer;
        std::optional<GroundLayer> layer = groundLayerNamed(name);
        if (!name.empty() && !layer)
            out.errors.push_back("flats[" + std::to_string(k) + "].layer: unknown ground layer '" + name +
                                 "' (grass, dirt, gravel, snow, asphalt)");
        flatLayers.push_back(layer);
    }

    // Heights: relief, each flat levelling it in turn, then the border. A flat out of reach
    // adds exactly nothing, so skipping it leaves every height's bits as they were.
    std::vector<PlacedFlat> levelling, painting;
    for (const TerrainFlat& flat : s.flats) {
        levelling.emplace_back(flat, flat.blend);
        painting.emplace_back(flat, paintReach(flat));
    }
    const float halfW = f.width() * 0.5f, halfD = f.depth() * 0.5f;
    OctaveCorners corners;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const glm::vec3 p = f.point(c, r);
            float h = relief(s, p.x, p.z, corners);
            for (const PlacedFlat& flat : levelling)
                if (!flat.beyondReach(p.x, p.z)) h += (flat.flat->height - h) * heightWeight(flat, p.x, p.z);
            if (s.edgeBlend > 0.0f) {
                const float d = std::min({p.x + halfW, halfW - p.x, p.z + halfD, halfD - p.z});
                h *= smoothstep(0.0f, s.edgeBlend, d);
            }
            f.setHeight(c, r, h);
        }

    // Paint, once the heights (and so the slopes) are known.
    const float steep = std::cos(s.steepDegrees * 0.017453292519943295f);
    const float bare = std::cos((s.steepDegrees + 8.0f) * 0.017453292519943295f);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const glm::vec3 p = f.point(c, r);
            std::array<float, kGroundLayerCount> w{};
            w[static_cast<int>(s.layer)] = 1.0f;
            const float dirt = 1.0f - smoothstep(bare, steep, f.sampleNormal(c, r).y);
            for (float& x : w) x *= 1.0f - dirt;
            w[static_cast<int>(GroundLayer::Dirt)] += dirt;
            for (std::size_t k = 0; k < s.flats.size(); ++k) {
                if (!flatLayers[k] || painting[k].beyondReach(p.x, p.z)) continue;
                const float a = paintShare(painting[k], p.x, p.z);
                for (float& x : w) x *= 1.0f - a;
                w[static_cast<int>(*flatLayers[k])] += a;
            }
            LayerWeights lw{};
            for (std::size_t k = 0; k < kGroundLayerCount; ++k)
                lw[k] = static_cast<std::uint8_t>(std::lround(std::clamp(w[k], 0.0f, 1.0f) * 255.0f));
            f.setLayers(c, r, lw);
        }
    out.field = std::move(f);
    return out;
}

}  // namespace eng
