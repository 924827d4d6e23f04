// World poses and chain fingerprints read from the scene's transforms.
#include "engine/physics/bullet/WorldPose.hpp"

#include "engine/core/SceneObject.hpp"

namespace eng {

WorldPose WorldPose::of(const SceneObject& o) {
    const glm::mat4 m = o.transform().localToWorld();
    WorldPose p;
    p.position = glm::vec3(m[3]);
    p.scale = glm::vec3(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    // The quaternion chain, not the matrix: exact, and free of the scale.
    p.rotation = o.transform().rotation();
    return p;
}

ChainState chainState(const SceneObject* from, const SceneObject* stop) {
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
