// Where a particle effect's particles are at a given time (see the header).
#include "engine/render/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/scene/NonNegativeFloat.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {
namespace {

// A well-mixed 32-bit hash of (seed, particle, channel), as a number in [0, 1).
float unit(std::uint32_t seed, std::uint32_t index, std::uint32_t channel) {
    std::uint32_t h = seed ^ (index * 0x9E3779B9u) ^ (channel * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// `v` moved by whole periods of `length` into [-length/2, length/2); a flat area keeps v.
double wrapCentred(double v, double length) {
    if (!(length > 0.0)) return 0.0;
    return v - length * std::floor(v / length + 0.5);
}

}  // namespace

int ParticleEffect::count() const {
    const double fallTime = std::abs(area.y) / std::max(fallSpeed, 1e-3f);
    const double n = std::max(rate, 0.0f) * fallTime;
    return static_cast<int>(std::min(n, static_cast<double>(kMaxParticles)));
}

std::uint32_t ParticleEffect::seed() const {
    // FNV-1a of the path: the same object gets the same particles on every run.
    std::uint32_t h = 2166136261u;
    for (const char c : object().path()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

void ParticleEffect::positionsAt(double time, glm::vec3 around, std::vector<glm::vec3>& out) const {
    positionsAt(seed(), time, around, out);
}

void ParticleEffect::positionsAt(std::uint32_t seed, double time, glm::vec3 around, std::vector<glm::vec3>& out) const {
    const glm::dvec3 box = glm::abs(glm::dvec3(area));
    const int n = count();
    out.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        glm::dvec3 p{unit(seed, k, 0) * box.x, unit(seed, k, 1) * box.y, unit(seed, k, 2) * box.z};
        // Each falls a little faster or slower than the rest, so no layer moves as one sheet.
        const double speed = fallSpeed * (0.85 + 0.3 * unit(seed, k, 3));
        p.y -= speed * time;
        if (kind == ParticleKind::Snow) {
            // Flakes drift around their line of fall.
            const double phase = 6.2831853 * unit(seed, k, 4);
            const double w = 0.6 + 0.8 * unit(seed, k, 5);
            p.x += 0.5 * std::sin(w * time + phase);
            p.z += 0.5 * std::cos(0.8 * w * time + phase);
        }
        const glm::dvec3 c(around);
        out[static_cast<std::size_t>(i)] = glm::vec3(c.x + wrapCentred(p.x - c.x, box.x), c.y + wrapCentred(p.y - c.y, box.y),
                                                     c.z + wrapCentred(p.z - c.z, box.z));
    }
}

void ParticleEffect::reflect(Reflector& r) {
    r.enumField("kind", &ParticleEffect::kind, {{"snow", ParticleKind::Snow}, {"rain", ParticleKind::Rain}});
    r.customField("rate", &ParticleEffect::rate, nonNegativeFloatAccess());
    r.field("area", &ParticleEffect::area);
    r.customField("fallSpeed", &ParticleEffect::fallSpeed, nonNegativeFloatAccess());
    r.customField("size", &ParticleEffect::size, nonNegativeFloatAccess());
    r.field("color", &ParticleEffect::color);
}

}  // namespace eng
