// Measuring an object in the main view (see the header). Each box face is clipped in clip
// space, so a box that reaches behind the camera is measured by its part in front of it.
#include "engine/render/ObjectInView.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraPlan.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace eng {
namespace {

using Polygon = std::vector<glm::vec4>;  // clip-space points

// The half-spaces -w <= z <= w (near, far) and -w <= x, y <= w (the sides), as dot(plane, p) >= 0.
constexpr std::array<glm::vec4, 2> kDepthPlanes{glm::vec4(0, 0, 1, 1), glm::vec4(0, 0, -1, 1)};
constexpr std::array<glm::vec4, 4> kSidePlanes{glm::vec4(1, 0, 0, 1), glm::vec4(-1, 0, 0, 1), glm::vec4(0, 1, 0, 1),
                                               glm::vec4(0, -1, 0, 1)};

// The part of a convex polygon on the inner side of `plane`.
Polygon clip(const Polygon& poly, glm::vec4 plane) {
    Polygon out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec4& a = poly[i];
        const glm::vec4& b = poly[(i + 1) % poly.size()];
        const float da = glm::dot(plane, a);
        const float db = glm::dot(plane, b);
        if (da >= 0.0f) out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

struct Measure {
    glm::vec2 lo{std::numeric_limits<float>::max()};  // the bounding rectangle, -1 … 1 across the screen
    glm::vec2 hi{std::numeric_limits<float>::lowest()};
    bool visible = false;
};

// The corners of a box by bits (x, y, z) and its faces as corner indices around each.
constexpr std::array<std::array<int, 4>, 6> kFaces{{{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};

void addBox(const glm::mat4& toClip, const glm::mat4& model, glm::vec3 half, glm::vec3 eye, Measure& m) {
    std::array<glm::vec4, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        corners[static_cast<std::size_t>(i)] = toClip * model * glm::vec4(local, 1.0f);
    }
    for (const auto& face : kFaces) {
        Polygon poly;
        for (int c : face) poly.push_back(corners[static_cast<std::size_t>(c)]);
        for (const glm::vec4& plane : kDepthPlanes) poly = clip(poly, plane);
        if (poly.empty()) continue;
        for (const glm::vec4& p : poly) {
            const glm::vec2 ndc = glm::vec2(p) / p.w;
            m.lo = glm::min(m.lo, ndc);
            m.hi = glm::max(m.hi, ndc);
        }
        if (m.visible) continue;
        for (const glm::vec4& plane : kSidePlanes) poly = clip(poly, plane);
        m.visible = !poly.empty();
    }
    // A box around the whole view shows no face inside it, yet fills the screen.
    if (m.visible || glm::determinant(model) == 0.0f) return;
    const glm::vec3 local = glm::vec3(glm::inverse(model) * glm::vec4(eye, 1.0f));
    if (glm::all(glm::lessThanEqual(glm::abs(local), half))) {
        m.visible = true;
        m.lo = glm::vec2(-1.0f);
        m.hi = glm::vec2(1.0f);
    }
}

void addObject(const CameraPlan& plan, const SceneObject& o, const glm::mat4& toClip, glm::vec3 eye, Measure& m) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
        if (!mesh || !mesh->drawsAnything() || plan.meshOwner(o) != CameraPlan::kWorld) continue;
        const ModelBounds b = mesh->localBounds();
        if (b.empty) continue;
        addBox(toClip, glm::translate(o.transform().localToWorld(), b.centre()), b.halfSize(), eye, m);
    }
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) addObject(plan, t.child(i), toClip, eye, m);
}

}  // namespace

ObjectInView measureInView(const CameraPlan& plan, const SceneObject& object, float aspect) {
    ObjectInView out;
    const Camera* cam = plan.mainCamera();
    if (!cam) return out;
    const Transform& t = cam->transform();
    // A point just inside the near plane stands for the view when testing whether a box holds it.
    const glm::vec3 eye = t.position() + glm::normalize(t.forward()) * Camera::kNear;
    Measure m;
    addObject(plan, object, cam->projectionMatrix(aspect) * cam->viewMatrix(), eye, m);
    const glm::vec2 lo = glm::clamp(m.lo, glm::vec2(-1.0f), glm::vec2(1.0f));
    const glm::vec2 hi = glm::clamp(m.hi, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (hi.x > lo.x && hi.y > lo.y) out.coverage = (hi.x - lo.x) * (hi.y - lo.y) / 4.0f;
    out.visible = m.visible;
    return out;
}

}  // namespace eng
