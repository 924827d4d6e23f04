// Bullet's dynamic AABB tree broadphase, with the tree insertion of new objects held back
// until the world next looks at the tree (the step's pair search, a ray or box query), then
// done for the whole batch at once.
//
// Inserted one by one in creation order, objects laid out in rows (a loaded scene, a spawned
// grid) chain up in the tree: each insertion descends past every earlier neighbour, and
// removal refits as far up. Cost per object then grows with the world. Here a batch at least
// as large as the tree becomes a tree of its own, built by halving the batch sorted along a
// space-filling curve; a smaller one is inserted coarse to fine. Either way the tree stays
// about log n deep.
//
// Everything the world relies on is kept: its object arrays are untouched (the order of
// bodies is the order they were added), pairs are found for each new object in creation
// order against those before it, as when it was inserted at once, and the tree volume an
// object gets is the one its updates while waiting would have given it.
#pragma once

#include <cstddef>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace eng {

class BatchedBroadphase final : public btDbvtBroadphase {
public:
    // Over `pairs` (the tree broadphase's owner decides who releases it).
    explicit BatchedBroadphase(btOverlappingPairCache* pairs);
    ~BatchedBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

    // Puts every waiting object into the tree and finds its pairs.
    void insertPending();

    // The order in which to insert boxes with these centres so the tree stays balanced:
    // sorted along a space-filling curve, then medians first, halves after. Deterministic.
    static std::vector<std::size_t> balancedOrder(const std::vector<btVector3>& centres);
    // Their order along that curve alone.
    static std::vector<std::size_t> curveOrder(const std::vector<btVector3>& centres);

private:
    struct Proxy;
    // A tree over batch[order[begin..end)], halving the run.
    static btDbvtNode* build(const std::vector<Proxy*>& batch, const std::vector<std::size_t>& order, std::size_t begin,
                             std::size_t end, btDbvtNode* parent);
    std::vector<Proxy*> pending_;  // creation order; a destroyed one leaves a null
    std::size_t waiting_ = 0;
};

}  // namespace eng
