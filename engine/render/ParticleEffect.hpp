// Falling weather on its object while it is shown: snow flakes that drift as they fall, or
// rain drops. The particles fill a box of `area` around the viewer and wrap inside it as
// the viewer moves, so the weather reaches wherever the camera goes while each particle
// keeps its place in the world. Where a particle is depends only on the time and a seed
// taken from the object's path: no state is kept from frame to frame, a replay or a
// screenshot at the same game time shows the same flakes, and the headless runner, which
// draws nothing, does no work for them.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;

enum class ParticleKind { Snow, Rain };

class ParticleEffect : public Behaviour {
public:
    static constexpr const char* TypeName = "ParticleEffect";
    // No more than this many at once, whatever the rate.
    static constexpr int kMaxParticles = 4000;

    ParticleKind kind = ParticleKind::Snow;
    float rate = 200.0f;         // particles reaching the ground each second
    glm::vec3 area{60.0f, 20.0f, 60.0f};  // metres: the box around the viewer kept full
    float fallSpeed = 1.5f;      // metres a second
    float size = 0.12f;          // a flake's diameter, a drop's width (a drop is longer)
    glm::vec4 color{1.0f};

    // How many are in the air at once: the rate times the time one takes to fall through
    // the area, at most kMaxParticles.
    int count() const;
    // Their world positions at `time` seconds, inside the box of `area` centred on `around`;
    // `out` is overwritten.
    void positionsAt(double time, glm::vec3 around, std::vector<glm::vec3>& out) const;
    // The same from an explicit seed (what positionsAt takes from the object's path).
    void positionsAt(std::uint32_t seed, double time, glm::vec3 around, std::vector<glm::vec3>& out) const;
    std::uint32_t seed() const;

    static void reflect(Reflector& r);
};

}  // namespace eng
