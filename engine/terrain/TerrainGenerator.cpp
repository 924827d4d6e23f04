// The terrain's noise, levelling and paint (see the header).
#include "engine/terrain/TerrainGenerator.hpp"

#include <algorithm>
#include <array>
#include <cmath>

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

// Value noise of one octave at (x, z) in lattice units, 0 … 1.
float valueNoise(std::uint32_t seed, float x, float z, int octave) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = ease(x - fx), tz = ease(z - fz);
    const float a = lattice(seed, ix, iz, octave), b = lattice(seed, ix + 1, iz, octave);
    const float c = lattice(seed, ix, iz + 1, octave), d = lattice(seed, ix + 1, iz + 1, octave);
    const float near = a + (b - a) * tx, far = c + (d - c) * tx;
    return near + (far - near) * tz;
}

float distanceOutside(const TerrainFlat& flat, float x, float z) {
    const float yaw = flat.yaw * 0.017453292519943295f;
    const float dx = x - flat.center.x, dz = z - flat.center.y;
    // Into the flat's own axes: undo its turn about y (x right, z forward).
    const float c = std::cos(yaw), s = std::sin(yaw);
    const float lx = c * dx - s * dz, lz = s * dx + c * dz;
    const float qx = std::max(std::abs(lx) - flat.size.x * 0.5f, 0.0f);
    const float qz = std::max(std::abs(lz) - flat.size.y * 0.5f, 0.0f);
    return std::sqrt(qx * qx + qz * qz);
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
    if (!(s.relief > 0.0f) || !(s.featureSize > 0.0f)) return 0.0f;
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f, cell = s.featureSize;
    for (int o = 0; o < kOctaves; ++o) {
        sum += amplitude * valueNoise(s.seed, x / cell, z / cell, o);
        weight += amplitude;
        amplitude *= 0.5f;
        cell *= 0.5f;
    }
    const float hill = std::clamp((sum / weight - kPlain) / (1.0f - kPlain), 0.0f, 1.0f);
    return s.relief * hill * hill;
}

float flatWeight(const TerrainFlat& flat, float x, float z) {
    return 1.0f - smoothstep(0.0f, std::max(flat.blend, 0.0f), distanceOutside(flat, x, z));
}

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

    // Heights: relief, each flat levelling it in turn, then the border.
    const float halfW = f.width() * 0.5f, halfD = f.depth() * 0.5f;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const glm::vec3 p = f.point(c, r);
            float h = reliefAt(s, p.x, p.z);
            for (const TerrainFlat& flat : s.flats) h += (flat.height - h) * flatWeight(flat, p.x, p.z);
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
                if (!flatLayers[k]) continue;
                const TerrainFlat& flat = s.flats[k];
                const float a = 1.0f - smoothstep(0.0f, std::min(std::max(flat.blend, 0.0f), kPaintEdge),
                                                  distanceOutside(flat, p.x, p.z));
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
