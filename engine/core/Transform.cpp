/*
 * Keeps local pose as the source of truth and derives the world pose from it lazily. Setters write
 * local values, count the change and mark the subtree stale through poseChanged; readers call
 * refreshWorld, which recomputes only the stale part of the parent chain. World-space setters
 * convert their argument into the parent's space and end in the local setters, so each pose change
 * takes the same route. Hierarchy links belong to the Scene, which setParent asks to move the
 * object, while children() is a vector cache over the sibling list.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Counted here because poseChanged returns early on a stale pose. Only this object's count
    // rises, not those of its descendants, though their world poses move too.
    ++changes_;
    poseChanged();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Normalized so that mat4_cast yields a pure rotation; a zero quaternion becomes identity.
    localRotation_ = glm::normalize(q);
    ++changes_;
    poseChanged();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++changes_;
    poseChanged();
}

void Transform::poseChanged() {
    if (worldStale_) return;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // A child stale already has a wholly stale subtree, so repeated moves between two reads
        // cost little.
        if (t->worldStale_) continue;
        t->worldStale_ = true;
        for (SceneObject* c = t->firstChild_; c; c = c->transform_.nextSibling_) stack.push_back(&c->transform_);
    }
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    // A loop, not recursion: hierarchies may be many thousands deep.
    thread_local std::vector<const Transform*> chain;
    chain.clear();
    // Collects from this object up to the first fresh ancestor, whose cached world pose is the
    // starting point.
    for (const Transform* t = this; t && t->worldStale_; t = t->parent_ ? &t->parent_->transform_ : nullptr)
        chain.push_back(t);
    // Walks from the topmost stale ancestor down, so p.world_ is already fresh when a child
    // multiplies by it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition_) * glm::mat4_cast(t.localRotation_) *
                                glm::scale(glm::mat4(1.0f), t.localScale_);
        if (t.parent_) {
            const Transform& p = t.parent_->transform_;
            t.world_ = p.world_ * local;
            // Rotation is carried apart from the matrix, which also holds scale; normalizing stops
            // rounding errors from growing down a deep chain.
            t.worldRotation_ = glm::normalize(p.worldRotation_ * t.localRotation_);
        } else {
            t.world_ = local;
            t.worldRotation_ = t.localRotation_;
        }
        t.worldStale_ = false;
    }
}
glm::vec3 Transform::localEulerAngles() const { return math::toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(math::fromEuler(d)); }

glm::mat4 Transform::localToWorld() const {
    refreshWorld();
    return world_;
}
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    // Needs only the parent's matrix, so this object's own stale pose is left uncomputed.
    return parent_ ? glm::vec3(parent_->transform().localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}
glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    refreshWorld();
    return worldRotation_;
}
glm::vec3 Transform::eulerAngles() const { return math::toEuler(rotation()); }

void Transform::setPosition(const glm::vec3& p) {
    // The parent's matrix must be invertible, so no scale above this object may be zero.
    setLocalPosition(parent_ ? glm::vec3(parent_->transform().worldToLocal() * glm::vec4(p, 1.0f)) : p);
}
void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->transform().rotation()) * q : q);
}
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(math::fromEuler(d)); }
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * math::kForward; }
glm::vec3 Transform::right() const { return rotation() * math::kRight; }
glm::vec3 Transform::up() const { return rotation() * math::kUp; }
glm::vec3 Transform::transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length is in world units
    // either way.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}
void Transform::rotate(const glm::vec3& euler, bool worldSpace) {
    const glm::quat r = math::fromEuler(euler);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

void Transform::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Checked before anything changes, as a cycle would make the walks along parent_ endless.
    if (newParent && Scene::inSubtree(*newParent, owner_))
        throw std::invalid_argument("setParent: '" + owner_.path() + "' cannot become a child of its own descendant");
    // Read before reparenting, because both derive from the old parent. Local scale is not
    // compensated, so the size in the world can change under a scaled parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    owner_.scene().reparent(owner_, newParent);
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Counts the move itself, even when keepWorldPose is false and no setter ran.
    ++changes_;
}

SceneObject& Transform::child(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range on '" + owner_.path() + "'");
    return *children()[static_cast<std::size_t>(index)];
}

const std::vector<SceneObject*>& Transform::children() const {
    return siblingsFrom(firstChild_, childCount_, children_, childrenStale_);
}

const std::vector<SceneObject*>& Transform::siblingsFrom(SceneObject* first, std::size_t count,
                                                          std::vector<SceneObject*>& cache, bool& stale) {
    // Rebuilding refills the same vector, so a reference from children() stays valid but its
    // iterators do not survive a hierarchy change.
    if (stale) {
        stale = false;
        cache.clear();
        cache.reserve(count);
        for (SceneObject* c = first; c; c = c->transform_.nextSibling_) cache.push_back(c);
    }
    return cache;
}

// For "A/B" the first pass finds A and cuts the path to "B", the second returns B. An empty path,
// or one ending in a slash, gives nullptr.
SceneObject* Transform::find(std::string_view path) const {
    const SceneObject* at = &owner_;
    while (!path.empty()) {
        const auto slash = path.find('/');
        SceneObject* next = owner_.scene().childNamed(at, path.substr(0, slash));
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        at = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->transform().children() : owner_.scene().roots();
    return static_cast<int>(std::find(list.begin(), list.end(), &owner_) - list.begin());
}

bool Transform::isChildOf(const SceneObject& ancestor) const {
    // Starts at the parent, so an object is not a child of itself; any depth of ancestor counts.
    for (SceneObject* p = parent_; p; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace eng
