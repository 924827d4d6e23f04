#include "engine/physics/bullet/PairCache.hpp"

#include <algorithm>

namespace eng {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() > before) {
        partners_[proxy0].push_back(proxy1);
        partners_[proxy1].push_back(proxy0);
    }
    return pair;
}

bool PairCache::unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner) {
    const auto it = partners_.find(from);
    if (it == partners_.end()) return false;
    std::vector<btBroadphaseProxy*>& list = it->second;
    const auto at = std::find(list.begin(), list.end(), partner);
    if (at == list.end()) return false;
    list.erase(at);
    if (list.empty()) partners_.erase(it);
    return true;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
    // The partners say whether the pair exists, without a look-up of the pair itself.
    if (unlink(proxy0, proxy1)) unlink(proxy1, proxy0);
    return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    const auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    std::vector<btBroadphaseProxy*> left = it->second;
    const btBroadphasePair* first = getOverlappingPairArrayPtr();
    while (!left.empty()) {
        // Bullet's walk goes up the array and takes each pair of the proxy it meets; the last
        // pair moves into a removed one's place, so that is always the earliest one left.
        auto earliest = left.begin();
        long earliestAt = findPair(proxy, *earliest) - first;
        for (auto p = left.begin() + 1; p != left.end(); ++p)
            if (const long at = findPair(proxy, *p) - first; at < earliestAt) {
                earliest = p;
                earliestAt = at;
            }
        btBroadphaseProxy* partner = *earliest;
        left.erase(earliest);
        removeOverlappingPair(proxy, partner, dispatcher);
    }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    const auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    // In array order, as Bullet's walk cleans them (cleaning moves nothing).
    std::vector<btBroadphasePair*> pairs;
    for (btBroadphaseProxy* partner : it->second) pairs.push_back(findPair(proxy, partner));
    std::sort(pairs.begin(), pairs.end());
    for (btBroadphasePair* pair : pairs) cleanOverlappingPair(*pair, dispatcher);
}

}  // namespace eng
