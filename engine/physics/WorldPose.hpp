// The pose of a scene object as the physics side reads it (position, rotation and lossy
// scale), and a cheap fingerprint of a transform chain that tells when it moved.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.hpp"

namespace eng {

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};  // lossy: the length of each world axis of the object

    static WorldPose of(const SceneObject& o);
    // False when a script wrote NaN or infinity somewhere up the chain.
    bool finite() const;
    glm::vec3 transformPoint(const glm::vec3& local) const { return position + rotation * (scale * local); }
};

// The objects from `from` up to (not including) `stop`, or up to the root.
struct ChainState {
    std::uint64_t stamp = 0;  // changes whenever a pose on the chain changes or it is re-linked
    std::uint64_t links = 0;  // changes only when the chain is re-linked
    bool shown = true;        // every object on the chain has its own shown flag set
    bool reachedStop = false;
};
// Mixes `v` into the running hash `h`.
inline std::uint64_t mixHash(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001b3ull + (h >> 29); }

// Inline: every body and collider runs it every step.
inline ChainState chainState(const SceneObject* from, const SceneObject* stop) {
    ChainState s;
    std::uint64_t stamp = 1469598103934665603ull;
    std::uint64_t links = stamp;
    for (const SceneObject* o = from; o; o = o->transform().parent()) {
        if (o == stop) {
            s.reachedStop = true;
            break;
        }
        const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o));
        links = mixHash(links, id);
        stamp = mixHash(mixHash(stamp, id), o->transform().changeCount());
        s.shown = s.shown && o->activeSelf();
    }
    s.stamp = stamp;
    s.links = links;
    return s;
}

}  // namespace eng
