// The pose of a scene object as the physics side reads it (position, rotation and lossy
// scale), and a cheap fingerprint of a transform chain that tells when it moved.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class SceneObject;

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};  // lossy: the length of each world axis of the object

    static WorldPose of(const SceneObject& o);
    glm::vec3 transformPoint(const glm::vec3& local) const { return position + rotation * (scale * local); }
};

// The objects from `from` up to (not including) `stop`, or up to the root.
struct ChainState {
    std::uint64_t stamp = 0;  // changes whenever a pose on the chain changes or it is re-linked
    std::uint64_t links = 0;  // changes only when the chain is re-linked
    bool shown = true;        // every object on the chain has its own shown flag set
    bool reachedStop = false;
};
ChainState chainState(const SceneObject* from, const SceneObject* stop);

// Mixes `v` into the running hash `h`.
inline std::uint64_t mixHash(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 1099511628211ull;
}

}  // namespace eng
