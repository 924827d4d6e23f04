// Bullet's hashed pair cache, which finds the pairs of a proxy going away (to clean them,
// then to remove them) by walking every pair in the world; this one keeps each proxy's
// partners, so removing a body costs the pairs it is in. The pairs leave in the order Bullet's walk would take them (always the one
// earliest in the pair array), so the array ends up exactly as Bullet's own would, and the
// narrow phase meets the pairs in the same order.
#pragma once

#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace eng {

class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // Drops `partner` from `from`'s partners; false when it was not there.
    bool unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner);
    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace eng
