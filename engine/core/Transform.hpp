// An object's place in the hierarchy: local pose, parent and ordered children, and the
// world pose derived from them. Lives inside its SceneObject; never created on its own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    // --- local pose -------------------------------------------------------------------
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;  // degrees, each in [0, 360)
    void setLocalEulerAngles(const glm::vec3& degrees);

    // --- world pose -------------------------------------------------------------------
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    void translate(const glm::vec3& delta, bool worldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

    // --- hierarchy ----------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    // Re-parents; with keepWorldPose the object stays where it is in the world.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    void detach() { setParent(nullptr, true); }
    int childCount() const { return static_cast<int>(childCount_); }
    SceneObject& child(int index) const;
    // In order; built on first use after a change, so loops over it cost what they visit.
    const std::vector<SceneObject*>& children() const;
    // A direct child by name, or a relative path "A/B"; nullptr if none. Hidden ones too.
    SceneObject* find(std::string_view nameOrPath) const;
    int siblingIndex() const;
    bool isChildOf(const SceneObject& ancestor) const;

    // Bumped on every change of the local pose or parent; physics uses it to notice teleports.
    std::uint64_t changeCount() const { return changes_; }

private:
    friend class SceneObject;
    friend class Scene;
    // Marks this pose and every one below it stale; stops where they already are, since a
    // stale pose never has a fresh one below it.
    void poseChanged();
    // Brings the cached world pose up to date from the nearest fresh ancestor down.
    void refreshWorld() const;
    // The sibling list from `first` as a vector, rebuilt into `cache` when `stale`.
    static const std::vector<SceneObject*>& siblingsFrom(SceneObject* first, std::size_t count,
                                                         std::vector<SceneObject*>& cache, bool& stale);

    SceneObject& owner_;
    SceneObject* parent_ = nullptr;
    // Children as a linked list, so adding or removing one costs the same with any number
    // of siblings; children() is a cache of it.
    SceneObject* firstChild_ = nullptr;
    SceneObject* lastChild_ = nullptr;
    SceneObject* prevSibling_ = nullptr;
    SceneObject* nextSibling_ = nullptr;
    std::size_t childCount_ = 0;
    mutable std::vector<SceneObject*> children_;
    mutable bool childrenStale_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t changes_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldStale_ = true;
};

}  // namespace eng
