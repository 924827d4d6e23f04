// Contact pairs from Bullet's manifolds, and the callbacks they make.
#include "engine/physics/bullet/BulletContacts.hpp"

#include <algorithm>
#include <tuple>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletCollider.hpp"

namespace eng {

namespace {
// Solid colliders closer than this count as touching (Bullet keeps contact points a little
// before the shapes meet); once touching they stay so while Bullet keeps any point.
constexpr float kContactOffset = 0.01f;
}  // namespace

BulletContacts::Side BulletContacts::sideOf(const BulletCollider& c) { return Side{c.id(), c.body()}; }

std::pair<const BulletCollider*, const BulletCollider*> BulletContacts::collidersOf(const Touch& t) {
    const btManifoldPoint& first = t.manifold->getContactPoint(0);
    const BulletCollider* c0 = BulletCollider::from(t.manifold->getBody0(), first.m_index0);
    const BulletCollider* c1 = BulletCollider::from(t.manifold->getBody1(), first.m_index1);
    return t.swapped ? std::pair(c1, c0) : std::pair(c0, c1);
}

float BulletContacts::nearest(const btPersistentManifold& m) {
    float d = m.getContactPoint(0).getDistance();
    for (int j = 1; j < m.getNumContacts(); ++j) d = std::min(d, m.getContactPoint(j).getDistance());
    return d;
}

glm::vec3 BulletContacts::meetingPoint(const btPersistentManifold& m) {
    int deepest = 0;
    for (int j = 1; j < m.getNumContacts(); ++j)
        if (m.getContactPoint(j).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = j;
    const btManifoldPoint& p = m.getContactPoint(deepest);
    const btVector3 mid = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
    return {mid.x(), mid.y(), mid.z()};
}

std::vector<TouchingIds> BulletContacts::touching() const {
    std::vector<TouchingIds> out;
    out.reserve(pairs_.size());
    for (const Pair& p : pairs_) out.push_back({p.sideA.collider, p.sideB.collider, isTrigger(p.key), p.point});
    return out;
}

void BulletContacts::collect(btDispatcher& dispatcher) {
    dropForgotten();
    touches_.clear();
    events_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // One manifold is one pair of shapes: a compound gets one per child it touches.
        const btManifoldPoint& first = m->getContactPoint(0);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        std::uint32_t a = BulletCollider::orderFrom(o0, first.m_index0);
        std::uint32_t b = BulletCollider::orderFrom(o1, first.m_index1);
        if (a == 0 || b == 0 || a == b) continue;
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        // Two triggers may ride on one body; parts of one body never meet otherwise.
        if (!o0->hasContactResponse() && !o1->hasContactResponse()) {
            const BulletCollider* ca = BulletCollider::from(o0, first.m_index0);
            const BulletCollider* cb = BulletCollider::from(o1, first.m_index1);
            if (ca->body() && ca->body() == cb->body()) continue;
        }
        const bool swapped = b < a;
        if (swapped) std::swap(a, b);
        touches_.push_back(Touch{(Key(a) << 32 | Key(b)) << 1 | Key(trigger), m, swapped});
    }
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });

    // Merge with the previous step's pairs: new ones enter, lasting triggers stay, lost
    // triggers exit. A trigger needs the shapes to overlap; a solid contact begins when they
    // (nearly) meet and lasts while Bullet keeps any contact point.
    nextPairs_.clear();
    std::size_t p = 0;
    for (std::size_t t = 0; t < touches_.size(); ++t) {
        const Touch& touch = touches_[t];
        if (t > 0 && touches_[t - 1].key == touch.key) continue;
        while (p < pairs_.size() && pairs_[p].key < touch.key) {
            if (isTrigger(pairs_[p].key)) add(Kind::TriggerExit, pairs_[p].key, pairs_[p].sideA, pairs_[p].sideB);
            ++p;
        }
        const bool known = p < pairs_.size() && pairs_[p].key == touch.key;
        const bool touching = isTrigger(touch.key) ? nearest(*touch.manifold) < 0.0f
                                                   : (known || nearest(*touch.manifold) < kContactOffset);
        if (known) {
            Pair& old = pairs_[p++];
            if (touching) {
                if (isTrigger(old.key)) add(Kind::TriggerStay, old.key, old.sideA, old.sideB);
                old.point = meetingPoint(*touch.manifold);
                nextPairs_.push_back(std::move(old));
            } else if (isTrigger(old.key)) {
                add(Kind::TriggerExit, old.key, old.sideA, old.sideB);
            }
        } else if (touching) {
            const auto [a, b] = collidersOf(touch);
            Pair pair{touch.key, sideOf(*a), sideOf(*b), meetingPoint(*touch.manifold)};
            add(isTrigger(touch.key) ? Kind::TriggerEnter : Kind::CollisionEnter, touch.key, pair.sideA, pair.sideB);
            nextPairs_.push_back(std::move(pair));
        }
    }
    for (; p < pairs_.size(); ++p)
        if (isTrigger(pairs_[p].key)) add(Kind::TriggerExit, pairs_[p].key, pairs_[p].sideA, pairs_[p].sideB);
    pairs_.swap(nextPairs_);
    std::sort(pending_.begin(), pending_.end(), [](const Event& x, const Event& y) {
        return std::tuple(x.kind, x.key) < std::tuple(y.kind, y.key);
    });
    for (const Event& e : pending_) events_.push_back(ContactEvent{e.kind, e.a.collider, e.b.collider, e.a.body, e.b.body});
    pending_.clear();
}

void BulletContacts::forget(const BulletCollider& collider) {
    // Ids are never reused, so the pairs can wait for the next step to go (or for as many
    // removals as there are pairs, should steps be paused).
    if (pairs_.empty()) return;
    forgotten_.push_back(collider.order());
    if (forgotten_.size() > pairs_.size() + 64) dropForgotten();
}

void BulletContacts::dropForgotten() {
    if (forgotten_.empty()) return;
    std::sort(forgotten_.begin(), forgotten_.end());
    const auto gone = [&](std::uint64_t id) {
        return std::binary_search(forgotten_.begin(), forgotten_.end(), static_cast<std::uint32_t>(id));
    };
    std::erase_if(pairs_, [&](const Pair& p) { return gone(p.key >> 33) || gone((p.key >> 1) & 0xffffffffu); });
    forgotten_.clear();
}

}  // namespace eng
