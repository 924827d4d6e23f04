// Contact pairs from Bullet's manifolds, and their callbacks to the scripts.
#include "engine/physics/bullet/BulletContacts.hpp"

#include <algorithm>
#include <tuple>

#include <btBulletCollisionCommon.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/Script.hpp"
#include "engine/physics/bullet/BulletBody.hpp"
#include "engine/physics/bullet/BulletCollider.hpp"

namespace eng {

namespace {
// Solid colliders closer than this count as touching (Bullet keeps contact points a little
// before the shapes meet); once touching they stay so while Bullet keeps any point.
constexpr float kContactOffset = 0.01f;
}  // namespace

BulletContacts::Side BulletContacts::sideOf(const BulletCollider& c) {
    Side s;
    s.collider = c.ref();
    if (BulletBody* b = c.body()) s.bodyObject = Ref<SceneObject>(&b->object());
    return s;
}

void BulletContacts::collect(btDispatcher& dispatcher) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // One manifold is one pair of shapes: a compound gets one per child it touches.
        const btManifoldPoint& first = m->getContactPoint(0);
        float nearest = first.getDistance();
        for (int j = 1; j < points; ++j) nearest = std::min(nearest, m->getContactPoint(j).getDistance());
        const BulletCollider* a = BulletCollider::from(m->getBody0(), first.m_index0);
        const BulletCollider* b = BulletCollider::from(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        if (a->body() && a->body() == b->body()) continue;  // two parts of one body
        if (b->id() < a->id()) std::swap(a, b);
        const bool trigger = a->isTrigger() || b->isTrigger();
        touches_.push_back(Touch{(Key(a->id()) << 32 | Key(b->id())) << 1 | Key(trigger), a, b, nearest});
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
            if (isTrigger(pairs_[p].key)) events_.push_back(Event{Kind::TriggerExit, pairs_[p].key, pairs_[p].sideA, pairs_[p].sideB});
            ++p;
        }
        const bool known = p < pairs_.size() && pairs_[p].key == touch.key;
        const bool touching = isTrigger(touch.key) ? touch.nearest < 0.0f : (known || touch.nearest < kContactOffset);
        if (known) {
            Pair& old = pairs_[p++];
            if (touching) {
                if (isTrigger(old.key)) events_.push_back(Event{Kind::TriggerStay, old.key, old.sideA, old.sideB});
                nextPairs_.push_back(std::move(old));
            } else if (isTrigger(old.key)) {
                events_.push_back(Event{Kind::TriggerExit, old.key, old.sideA, old.sideB});
            }
        } else if (touching) {
            Pair pair{touch.key, touch.a, touch.b, sideOf(*touch.a), sideOf(*touch.b)};
            events_.push_back(Event{isTrigger(touch.key) ? Kind::TriggerEnter : Kind::CollisionEnter, touch.key, pair.sideA, pair.sideB});
            nextPairs_.push_back(std::move(pair));
        }
    }
    for (; p < pairs_.size(); ++p)
        if (isTrigger(pairs_[p].key)) events_.push_back(Event{Kind::TriggerExit, pairs_[p].key, pairs_[p].sideA, pairs_[p].sideB});
    pairs_.swap(nextPairs_);
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        return std::tuple(x.kind, x.key) < std::tuple(y.kind, y.key);
    });
}

void BulletContacts::forget(const BulletCollider& collider) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

// --- delivery -------------------------------------------------------------------------------

void BulletContacts::deliver() {
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        deliverTo(e.kind, e.a, e.b);
        deliverTo(e.kind, e.b, e.a);
    }
}

void BulletContacts::deliverTo(Kind kind, const Side& self, const Side& other) {
    // Checked again before each object: the previous callbacks may have removed either side.
    // A removed object has left the world at once: it neither hears nor is reported any more
    // (not even as leaving; a hidden one is, since it will be back).
    auto eligible = [&](const SceneObject* target) {
        const Collider* them = other.collider.get();
        return target && !target->removalPending() && them && !them->object().removalPending();
    };
    Collider* me = self.collider.get();
    if (!me) return;
    SceneObject* own = &me->object();
    if (eligible(own)) callScripts(*own, kind, *other.collider.get());
    SceneObject* bodyObject = self.bodyObject.get();
    if (bodyObject != own && eligible(bodyObject)) callScripts(*bodyObject, kind, *other.collider.get());
}

void BulletContacts::callScripts(SceneObject& target, Kind kind, Collider& other) {
    // Handles, not pointers: a callback may add components to this very object.
    std::vector<Ref<Script>> scripts;
    for (const auto& c : target.components())
        if (c->typeInfo().isScript) scripts.emplace_back(static_cast<Script*>(c.get()));
    const Ref<Collider> otherRef(&other);
    for (const Ref<Script>& ref : scripts) {
        Script* s = ref.get();
        Collider* them = otherRef.get();
        if (!s || !them || !s->started() || !s->isActiveAndEnabled()) continue;
        runtime_.guarded(*s, [&] {
            switch (kind) {
            case Kind::TriggerEnter: s->OnTriggerEnter(*them); break;
            case Kind::TriggerStay: s->OnTriggerStay(*them); break;
            case Kind::TriggerExit: s->OnTriggerExit(*them); break;
            case Kind::CollisionEnter: s->OnCollisionEnter(*them); break;
            }
        });
    }
}

}  // namespace eng
