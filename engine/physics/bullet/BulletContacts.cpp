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

void BulletContacts::collect(btDispatcher& dispatcher, std::uint64_t step) {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            BulletCollider* a = BulletCollider::from(m->getBody0(), p.m_index0);
            BulletCollider* b = BulletCollider::from(m->getBody1(), p.m_index1);
            if (a && b && a != b) touch(*a, *b, p.getDistance(), step);
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& pair = it->second;
        if (pair.seen != step) {
            if (it->first.trigger) events_.push_back(Event{Kind::TriggerExit, it->first, pair.sideA, pair.sideB});
            it = pairs_.erase(it);
            continue;
        }
        if (it->first.trigger && pair.since != step)
            events_.push_back(Event{Kind::TriggerStay, it->first, pair.sideA, pair.sideB});
        ++it;
    }
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        return std::tuple(x.kind, x.key.low, x.key.high, x.key.trigger) < std::tuple(y.kind, y.key.low, y.key.high, y.key.trigger);
    });
}

void BulletContacts::touch(BulletCollider& a, BulletCollider& b, float distance, std::uint64_t step) {
    if (a.body() && a.body() == b.body()) return;  // two parts of one body
    const bool trigger = a.isTrigger() || b.isTrigger();
    BulletCollider& first = a.id() < b.id() ? a : b;
    BulletCollider& second = a.id() < b.id() ? b : a;
    const Key key{first.id(), second.id(), trigger};
    auto it = pairs_.find(key);
    const bool known = it != pairs_.end();
    // A trigger needs the shapes to overlap; a solid contact needs them (nearly) to meet.
    const bool touching = trigger ? distance < 0.0f : (known || distance < kContactOffset);
    if (!touching) return;
    if (known) {
        it->second.seen = step;
        return;
    }
    Pair pair{&first, &second, sideOf(first), sideOf(second), step, step};
    events_.push_back(Event{trigger ? Kind::TriggerEnter : Kind::CollisionEnter, key, pair.sideA, pair.sideB});
    pairs_.emplace(key, std::move(pair));
}

void BulletContacts::forget(const BulletCollider& collider) {
    std::erase_if(pairs_, [&](const auto& kv) { return kv.second.a == &collider || kv.second.b == &collider; });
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
    // A removed object has left the world: it gets nothing, and is only reported as leaving.
    auto eligible = [&](SceneObject* target) {
        Collider* them = other.collider.get();
        if (!target || target->removalPending() || !them) return false;
        return kind == Kind::TriggerExit || !them->object().removalPending();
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
        if (auto* s = dynamic_cast<Script*>(c.get())) scripts.emplace_back(s);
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
