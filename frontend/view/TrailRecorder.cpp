// Trail paths and their ribbons (see the header).
#include "frontend/view/TrailRecorder.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace frontend {

// Builds a fresh map from the renderers that are active now, moving each known path across. A
// renderer that is gone or switched off isn't carried over, so its old points go when the map is
// replaced.
void TrailRecorder::update(eng::Scene& scene, double now) {
    now_ = now;
    std::unordered_map<std::uint64_t, Trail> kept;
    for (eng::TrailRenderer* r : scene.componentsOfType<eng::TrailRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        // Index in the high half, generation in the low: index 3, generation 2 gives
        // 0x0000000300000002. A renderer with the same index but another generation doesn't
        // inherit the path.
        const std::uint64_t key = (std::uint64_t{r->handleIndex()} << 32) | r->handleGeneration();
        Trail trail;
        if (auto it = trails_.find(key); it != trails_.end()) trail = std::move(it->second);
        trail.lifeSeconds = std::max(r->time, 0.0f);
        trail.width = r->width;
        trail.color = r->color;
        const glm::vec3 p = r->object().transform().position();
        // Measured from the last stored point, not the last frame, so slow movement adds up until
        // it reaches kMinStep.
        if (trail.points.empty() || glm::distance(trail.points.back().position, p) >= kMinStep)
            trail.points.push_back({p, now});
        else
            trail.points.back().time = now;  // standing still keeps the head fresh
        while (!trail.points.empty() && now - trail.points.front().time > trail.lifeSeconds) trail.points.pop_front();
        kept.emplace(key, std::move(trail));
    }
    trails_ = std::move(kept);
}

// The pointers lead into trails_, so use them before the next update or clear; their order is
// unspecified.
std::vector<const Trail*> TrailRecorder::trails() const {
    std::vector<const Trail*> out;
    for (const auto& [key, t] : trails_) out.push_back(&t);
    return out;
}

std::vector<RibbonVertex> buildRibbon(const Trail& trail, double now, glm::vec3 eye) {
    std::vector<RibbonVertex> out;
    const auto& pts = trail.points;
    if (pts.size() < 2 || trail.lifeSeconds <= 0.0f) return out;
    std::vector<RibbonVertex> left, right;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The last point has no next one, so it takes the direction of the segment before it.
        const glm::vec3 along = i + 1 < pts.size() ? pts[i + 1].position - pts[i].position : pts[i].position - pts[i - 1].position;
        glm::vec3 side = glm::cross(along, eye - pts[i].position);
        const float len = glm::length(side);
        // A path running straight towards the eye, or two equal points, gives a cross product near
        // zero; a fixed axis avoids dividing by it.
        side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
        // With a life of 5 s, a point 2 s old has age 0.4 and keeps 0.6 of the colour's alpha.
        const float age = static_cast<float>(now - pts[i].time) / trail.lifeSeconds;
        glm::vec4 c = trail.color;
        c.a *= std::clamp(1.0f - age, 0.0f, 1.0f);
        const glm::vec3 half = side * (trail.width * 0.5f);
        left.push_back({pts[i].position - half, c});
        right.push_back({pts[i].position + half, c});
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        out.insert(out.end(), {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]});
    }
    return out;
}

}  // namespace frontend
