// The batched tree broadphase: waiting objects, their insertion coarse to fine, and their
// pairs in creation order.
#include "engine/physics/bullet/BatchedBroadphase.hpp"

#include <algorithm>
#include <cstdint>
#include <new>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>


namespace eng {

// A tree proxy that may still wait outside the tree (leaf null): meanwhile `volume` is the
// tree volume it would have had, inserted at once.
struct BatchedBroadphase::Proxy : btDbvtProxy {
    using btDbvtProxy::btDbvtProxy;
    btDbvtVolume volume;
    std::size_t slot = 0;  // in pending_
};

namespace {

// The base class's stage lists (each proxy is in the list of its stage).
void listAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void listRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0]) item->links[0]->links[1] = item->links[1];
    else list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Pairs of one new proxy with the tree's leaves created before it; those created after it
// find it themselves, so the pairs come in the order insertion at creation would give.
struct EarlierLeaves : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    btDbvtProxy* proxy = nullptr;
    explicit EarlierLeaves(btDbvtBroadphase& b) : broadphase(b) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other == proxy || other->m_uniqueId > proxy->m_uniqueId) return;
        broadphase.m_paircache->addOverlappingPair(other, proxy);
        ++broadphase.m_newpairs;
    }
};

// 10 bits per axis interleaved.
std::uint32_t spread(std::uint32_t v) {
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// Nodes as btDbvt makes and frees them.
btDbvtNode* newNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    node->childs[0] = node->childs[1] = nullptr;
    return node;
}

}  // namespace

BatchedBroadphase::BatchedBroadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {}

BatchedBroadphase::~BatchedBroadphase() {
    for (Proxy* p : pending_)
        if (p) btAlignedFree(p);
}

std::vector<std::size_t> BatchedBroadphase::curveOrder(const std::vector<btVector3>& centres) {
    const std::size_t n = centres.size();
    std::vector<std::size_t> sorted(n);
    for (std::size_t i = 0; i < n; ++i) sorted[i] = i;
    if (n < 2) return sorted;
    btVector3 lo = centres[0], hi = centres[0];
    for (const btVector3& c : centres) {
        lo.setMin(c);
        hi.setMax(c);
    }
    const btVector3 extent = hi - lo;
    std::vector<std::uint32_t> code(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t key = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar e = extent[axis];
            const btScalar t = e > btScalar(0) ? (centres[i][axis] - lo[axis]) / e : btScalar(0);
            // Written so a stray NaN or infinity lands on an end rather than in a cast.
            const btScalar clamped = t > btScalar(0) ? (t < btScalar(1) ? t : btScalar(1)) : btScalar(0);
            const auto q = static_cast<std::uint32_t>(clamped * btScalar(1023));
            key |= spread(q) << axis;
        }
        code[i] = key;
    }
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) { return code[a] < code[b]; });
    return sorted;
}

std::vector<std::size_t> BatchedBroadphase::balancedOrder(const std::vector<btVector3>& centres) {
    const std::size_t n = centres.size();
    const std::vector<std::size_t> sorted = curveOrder(centres);
    // Breadth first over halves of the sorted run: each level's medians before the next's.
    std::vector<std::size_t> order;
    order.reserve(n);
    std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, n}}, next;
    while (!ranges.empty()) {
        next.clear();
        for (const auto& [begin, end] : ranges) {
            const std::size_t mid = begin + (end - begin) / 2;
            order.push_back(sorted[mid]);
            if (begin < mid) next.emplace_back(begin, mid);
            if (mid + 1 < end) next.emplace_back(mid + 1, end);
        }
        ranges.swap(next);
    }
    return order;
}

btBroadphaseProxy* BatchedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                                  int collisionFilterGroup, int collisionFilterMask, btDispatcher*) {
    // The base class frees proxies with btAlignedFree.
    auto* proxy = new (btAlignedAlloc(sizeof(Proxy), 16)) Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->stage = m_stageCurrent;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = nullptr;
    listAppend(proxy, m_stageRoots[m_stageCurrent]);
    proxy->slot = pending_.size();
    pending_.push_back(proxy);
    ++waiting_;
    return proxy;
}

void BatchedBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(absproxy);
    if (proxy->leaf) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    // Never in the tree, so in no pair.
    listRemove(proxy, m_stageRoots[proxy->stage]);
    pending_[proxy->slot] = nullptr;
    --waiting_;
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void BatchedBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(absproxy);
    if (proxy->leaf) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // What the base class does to a leaf of the moving set, on the volume it would have.
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    ++m_updates_call;
    if (Intersect(proxy->volume, aabb)) {
        if (!proxy->volume.Contain(aabb)) {
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            for (int axis = 0; axis < 3; ++axis)
                if (delta[axis] < 0) velocity[axis] = -velocity[axis];
            aabb.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
            aabb.SignedExpand(velocity);
            proxy->volume = aabb;
            ++m_updates_done;
            m_needcleanup = true;
        }
    } else {
        proxy->volume = aabb;
        ++m_updates_done;
        m_needcleanup = true;
    }
    listRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    listAppend(proxy, m_stageRoots[m_stageCurrent]);
}

void BatchedBroadphase::insertPending() {
    if (waiting_ == 0) {
        pending_.clear();
        return;
    }
    std::vector<Proxy*> batch;
    batch.reserve(waiting_);
    for (Proxy* p : pending_)
        if (p) batch.push_back(p);
    pending_.clear();
    waiting_ = 0;

    std::vector<btVector3> centres;
    centres.reserve(batch.size());
    for (const Proxy* p : batch) centres.push_back(p->volume.Center());
    btDbvt& tree = m_sets[0];
    if (batch.size() < static_cast<std::size_t>(tree.m_leaves)) {
        // A few among many: each finds its place.
        for (std::size_t i : balancedOrder(centres)) batch[i]->leaf = tree.insert(batch[i]->volume, batch[i]);
    } else {
        // At least as many as the tree holds: built as a tree of their own along the curve,
        // which joins the old one under a new root.
        const std::vector<std::size_t> order = curveOrder(centres);
        btDbvtNode* sub = build(batch, order, 0, order.size(), nullptr);
        if (tree.m_root) {
            btDbvtNode* root = newNode(nullptr);
            root->childs[0] = tree.m_root;
            root->childs[1] = sub;
            tree.m_root->parent = root;
            sub->parent = root;
            Merge(root->childs[0]->volume, sub->volume, root->volume);
            tree.m_root = root;
        } else {
            tree.m_root = sub;
        }
        tree.m_leaves += static_cast<int>(batch.size());
    }
    if (m_deferedcollide) return;  // the base class's pass finds them
    EarlierLeaves collider(*this);
    for (Proxy* p : batch) {
        collider.proxy = p;
        m_sets[0].collideTV(m_sets[0].m_root, p->volume, collider);
        m_sets[1].collideTV(m_sets[1].m_root, p->volume, collider);
    }
}

btDbvtNode* BatchedBroadphase::build(const std::vector<Proxy*>& batch, const std::vector<std::size_t>& order, std::size_t begin,
                                     std::size_t end, btDbvtNode* parent) {
    btDbvtNode* node = newNode(parent);
    if (end - begin == 1) {
        Proxy* p = batch[order[begin]];
        node->volume = p->volume;
        node->data = p;
        node->childs[1] = nullptr;
        p->leaf = node;
        return node;
    }
    const std::size_t mid = begin + (end - begin) / 2;
    node->childs[0] = build(batch, order, begin, mid, node);
    node->childs[1] = build(batch, order, mid, end, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

void BatchedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
    insertPending();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void BatchedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    insertPending();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void BatchedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    insertPending();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void BatchedBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (waiting_ == 0) return;
    const bool empty = m_sets[0].empty() && m_sets[1].empty();
    bool first = empty;
    for (const Proxy* p : pending_) {
        if (!p) continue;
        if (first) {
            aabbMin = p->volume.Mins();
            aabbMax = p->volume.Maxs();
            first = false;
        } else {
            aabbMin.setMin(p->volume.Mins());
            aabbMax.setMax(p->volume.Maxs());
        }
    }
}

void BatchedBroadphase::resetPool(btDispatcher* dispatcher) {
    insertPending();
    btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace eng
