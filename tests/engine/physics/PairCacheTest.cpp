// Our pair cache finds a leaving proxy's pairs through its partners instead of Bullet's walk
// of every pair; through a long mix of pairs made, pairs dropped, pairs cleaned and proxies
// leaving, its pair array must stay exactly as Bullet's own cache leaves it, since the narrow
// phase meets pairs in that order, and it must free the pairs' state in the same order.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/PairCache.hpp"

namespace {
// Stands for the narrow phase's state of a pair; says when a cache frees it, and for which pair.
struct Algorithm : btCollisionAlgorithm {
    Algorithm(std::vector<std::pair<int, int>>& log, std::pair<int, int> pair)
        : btCollisionAlgorithm(btCollisionAlgorithmConstructionInfo()), log(log), pair(pair) {}
    ~Algorithm() override { log.push_back(pair); }
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}
    std::vector<std::pair<int, int>>& log;
    std::pair<int, int> pair;
};

void attach(btBroadphasePair* pair, std::vector<std::pair<int, int>>& log) {
    if (!pair || pair->m_algorithm) return;
    pair->m_algorithm = new (btAlignedAlloc(sizeof(Algorithm), 16))
        Algorithm(log, {pair->m_pProxy0->m_uniqueId, pair->m_pProxy1->m_uniqueId});
}

std::vector<std::pair<int, int>> pairsOf(btHashedOverlappingPairCache& cache) {
    std::vector<std::pair<int, int>> out;
    const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) out.emplace_back(pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId);
    return out;
}
}  // namespace

TEST(PairCache, LeavesThePairArrayAsBulletsOwnCacheDoes) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    eng::PairCache ours;
    btHashedOverlappingPairCache theirs;
    constexpr int kProxies = 40;
    std::vector<btBroadphaseProxy> proxies(kProxies);
    for (int i = 0; i < kProxies; ++i) {
        proxies[i].m_uniqueId = i + 1;
        proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
    }
    std::vector<std::pair<int, int>> oursFreed, theirsFreed;  // the order pairs were cleaned in
    std::mt19937 random(5);
    for (int step = 0; step < 5000; ++step) {
        btBroadphaseProxy* a = &proxies[random() % kProxies];
        btBroadphaseProxy* b = &proxies[random() % kProxies];
        const unsigned what = random() % 10;
        if (what < 6 && a != b) {
            // Made twice sometimes: the second finds the first.
            attach(ours.addOverlappingPair(a, b), oursFreed);
            attach(theirs.addOverlappingPair(a, b), theirsFreed);
        } else if (what < 9) {
            ours.removeOverlappingPair(a, b, &dispatcher);
            theirs.removeOverlappingPair(a, b, &dispatcher);
        } else if (random() % 2) {
            ours.removeOverlappingPairsContainingProxy(a, &dispatcher);
            theirs.removeOverlappingPairsContainingProxy(a, &dispatcher);
        } else {
            // What a world does first when an object leaves: frees the pairs' state, keeps them.
            ours.cleanProxyFromPairs(a, &dispatcher);
            theirs.cleanProxyFromPairs(a, &dispatcher);
        }
        ASSERT_EQ(pairsOf(ours), pairsOf(theirs)) << "step " << step;
        ASSERT_EQ(oursFreed, theirsFreed) << "step " << step;
    }
    for (btBroadphaseProxy& p : proxies) {
        ours.removeOverlappingPairsContainingProxy(&p, &dispatcher);
        theirs.removeOverlappingPairsContainingProxy(&p, &dispatcher);
        ASSERT_EQ(pairsOf(ours), pairsOf(theirs));
    }
    EXPECT_EQ(ours.getNumOverlappingPairs(), 0);
}
