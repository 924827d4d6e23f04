// The paths behind trail ribbons. The engine's TrailRenderer is data (time, width, colour);
// the front end records where each shown, enabled one has been, in game time, and turns the
// path into a camera-facing ribbon whose alpha fades to 0 at its oldest point. A ribbon
// switched off or hidden is cleared, so it starts afresh when it comes back.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Scene;
}

namespace frontend {

struct TrailPoint {
    glm::vec3 position;
    double time;
};

struct RibbonVertex {
    glm::vec3 position;
    glm::vec4 color;
};

struct Trail {
    std::deque<TrailPoint> points;  // oldest first
    float lifeSeconds = 5.0f;
    float width = 1.0f;
    glm::vec4 color{1.0f};
};

class TrailRecorder {
public:
    // A new point is kept once the object moved this far from the last one.
    static constexpr float kMinStep = 0.1f;

    // After each Runtime::frame: `now` is the scene's game time in seconds.
    void update(eng::Scene& scene, double now);
    void clear() { trails_.clear(); }
    std::vector<const Trail*> trails() const;

private:
    std::unordered_map<std::uint64_t, Trail> trails_;  // by the renderer's handle
    double now_ = 0.0;
};

// Triangles (three vertices each) of a ribbon seen from `eye`; empty for fewer than two points.
std::vector<RibbonVertex> buildRibbon(const Trail& trail, double now, glm::vec3 eye);

}  // namespace frontend
