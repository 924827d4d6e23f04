// The overlay's segments (see the header).
#include "frontend/view/DebugLines.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace frontend {
namespace {

// 15 degrees a segment.
constexpr int kCircleSegments = 24;

// The order of the tests decides: a trigger shows as one whatever body it hangs on, and a
// kinematic body keeps its colour even when asleep.
glm::vec4 colliderColor(const eng::Collider& c) {
    if (c.trigger) return debug_colors::kTrigger;
    const eng::RigidBody* body = c.attachedRigidBody();
    if (!body) return debug_colors::kStatic;
    if (body->kinematic) return debug_colors::kKinematic;
    return body->isSleeping() ? debug_colors::kSleeping : debug_colors::kDynamic;
}

void addCollider(const eng::Collider& c, DebugLines& out) {
    const glm::mat4 world = c.object().transform().localToWorld();
    const glm::vec4 color = colliderColor(c);
    const glm::vec3 centre = glm::vec3(world * glm::vec4(c.center, 1.0f));
    // The matrix columns are the object's axes in world space. They are normalised because
    // circle() needs unit vectors; the scale is applied to the radius where it counts.
    const glm::vec3 x = glm::normalize(glm::vec3(world[0])), y = glm::normalize(glm::vec3(world[1])),
                    z = glm::normalize(glm::vec3(world[2]));
    if (auto* box = dynamic_cast<const eng::BoxCollider*>(&c)) {
        // The box goes through the whole matrix, so the object's scale reaches it here and the
        // size stays in local units.
        out.box(world * glm::translate(glm::mat4(1.0f), c.center), box->size * 0.5f, color);
    } else if (auto* sphere = dynamic_cast<const eng::SphereCollider*>(&c)) {
        // The world scales a sphere by its largest axis.
        const glm::vec3 s{glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))};
        // With radius 0.5 and a world scale of (1, 3, 2) the circles get radius 1.5.
        const float r = sphere->radius * std::max({s.x, s.y, s.z});
        out.circle(centre, x, y, r, color);
        out.circle(centre, y, z, r, color);
        out.circle(centre, x, z, r, color);
    } else if (auto* wheel = dynamic_cast<const eng::WheelCollider*>(&c)) {
        // A wheel turns about its object's x axis.
        out.circle(centre, y, z, wheel->radius, color);
        // The contact cross appears only while the wheel reports a ground hit, and its size
        // follows the wheel's radius.
        eng::WheelHit hit;
        if (wheel->groundHit(hit)) out.cross(hit.point, wheel->radius * 0.3f, debug_colors::kContact);
    }
}

}  // namespace

// Bits 0, 1 and 2 of a corner's number choose the sign of x, y and z: corner 5 (binary 101) is +x,
// -y, +z. An edge is added only from the corner whose bit is clear, so the 8 x 3 candidates give
// each of the twelve edges once.
void DebugLines::box(const glm::mat4& model, glm::vec3 half, glm::vec4 color) {
    std::array<glm::vec3, 8> p;
    for (int i = 0; i < 8; ++i)
        p[static_cast<std::size_t>(i)] =
            glm::vec3(model * glm::vec4(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z, 1.0f));
    // The twelve edges join corners that differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) lines.push_back({p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i | bit)], color});
}

// Starts at `u` and turns towards `v`: step 6 of 24 is a quarter turn, at centre + v * radius. The
// last step is a full turn, which closes the ring.
void DebugLines::circle(glm::vec3 centre, glm::vec3 u, glm::vec3 v, float radius, glm::vec4 color) {
    glm::vec3 last = centre + u * radius;
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kCircleSegments;
        const glm::vec3 next = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
        lines.push_back({last, next, color});
        last = next;
    }
}

// One line along each world axis, reaching `size` to both sides, so each is 2 * size long.
void DebugLines::cross(glm::vec3 at, float size, glm::vec4 color) {
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 d{0.0f};
        d[axis] = size;
        lines.push_back({at - d, at + d, color});
    }
}

// Walks the object and its descendants with an explicit stack instead of recursion. The order of
// visits does not matter, since every box has the same colour.
void addOutline(const eng::SceneObject& object, DebugLines& out) {
    bool any = false;
    std::vector<const eng::SceneObject*> todo{&object};
    while (!todo.empty()) {
        const eng::SceneObject* o = todo.back();
        todo.pop_back();
        for (const eng::MeshRenderer* mesh : o->getComponents<eng::MeshRenderer>()) {
            // A renderer that draws nothing does not count towards `any`, so an object with only
            // such renderers still gets the cross below.
            if (!mesh->drawsAnything()) continue;
            out.box(o->transform().localToWorld(), mesh->halfExtents(), debug_colors::kOutline);
            any = true;
        }
        for (const eng::SceneObject* c : o->transform().children()) todo.push_back(c);
    }
    // Nothing drawn (an empty parent, a camera): its place, at least.
    if (!any) out.cross(object.transform().position(), 0.5f, debug_colors::kOutline);
}

// Skips objects that are inactive themselves or through a parent, and colliders that are switched
// off.
void addColliders(eng::Scene& scene, DebugLines& out) {
    for (eng::SceneObject* o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const eng::Collider* c : o->getComponents<eng::Collider>())
            if (c->enabled()) addCollider(*c, out);
    }
}

void addTouching(const std::vector<eng::TouchingPair>& pairs, DebugLines& out) {
    for (const eng::TouchingPair& p : pairs) out.cross(p.point, 0.25f, p.trigger ? debug_colors::kTrigger : debug_colors::kContact);
}

// Segments wholly behind the near plane are dropped, so the result can be shorter than the input
// and indices do not correspond.
std::vector<ScreenLine> projectLines(const DebugLines& lines, const glm::mat4& toClip, glm::vec2 window) {
    std::vector<ScreenLine> out;
    out.reserve(lines.lines.size());
    // Window y runs downwards while normalised y runs upwards, hence the minus: in an 800 x 600
    // window (0, 0) lands at (400, 300) and y = 1 at the top row.
    auto toPixel = [&](glm::vec4 c) {
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        return glm::vec2((ndc.x * 0.5f + 0.5f) * window.x, (0.5f - ndc.y * 0.5f) * window.y);
    };
    for (const DebugLine& l : lines.lines) {
        // Both ends stay in clip space until the cut is done, because dividing by a negative w
        // would mirror a point through the centre.
        glm::vec4 a = toClip * glm::vec4(l.a, 1.0f), b = toClip * glm::vec4(l.b, 1.0f);
        // Cut at the near plane (z >= -w), so a segment reaching behind the eye does not wrap.
        const float da = a.z + a.w, db = b.z + b.w;
        if (da < 0.0f && db < 0.0f) continue;
        // With da = -1 and db = 3 the factor is 0.25: `a` moves a quarter of the way to `b`, where
        // z + w is 0. The signs differ here, so the divisor cannot be zero.
        if (da < 0.0f) a = a + (b - a) * (da / (da - db));
        else if (db < 0.0f) b = b + (a - b) * (db / (db - da));
        // toPixel divides by w, so an end without a positive one cannot be placed.
        if (a.w <= 0.0f || b.w <= 0.0f) continue;
        out.push_back({toPixel(a), toPixel(b), l.color});
    }
    return out;
}

}  // namespace frontend
