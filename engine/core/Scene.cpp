/*
 * Holds each object in an owning vector, in its parent's sibling list and in one depth-first list
 * whose rising keys turn an order test into an integer comparison. Creating, moving and removing
 * objects splice whole subtrees through the link and unlink helpers, then refresh the name indexes
 * and mark the cached order stale. Removal has two stages: remove() marks and queues, and
 * flushRemovals() later runs the detaching callbacks and frees the objects. Name look-ups use
 * indexes built on first need, with the keys deciding which of several namesakes comes first.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/core/SceneHost.hpp"

namespace eng {

Scene::Scene(SceneHost& host, std::string name, int index) : host_(host), name_(std::move(name)), index_(index) {}

Runtime& Scene::runtime() const { return host_.runtime(); }

Scene::~Scene() { destroyAll(); }

namespace {
// Scene-order keys: spaced out so that most insertions find room between two neighbours;
// when none is left every key is renumbered once.
constexpr std::uint64_t kKeyGap = std::uint64_t{1} << 32;
// Starting at a quarter of the 64-bit range leaves keys free below for subtrees put at the front
// and about three billion gaps above for appends.
constexpr std::uint64_t kFirstKey = std::uint64_t{1} << 62;
}  // namespace

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    own(std::move(owned));
    // Found before linking: once o is the parent's last child, lastInSubtree(*parent) would return
    // o itself.
    SceneObject* after = parent ? &lastInSubtree(*parent) : lastInOrder_;
    linkSibling(o, parent, parent ? parent->transform_.lastChild_ : lastRoot_);
    linkOrder(o, o, after);
    o.shown_ = o.active_ && (!parent || parent->shown_);
    index(o);
    structureChanged();
    return o;
}

// newParent must lie outside the moved subtree. The object leaves the indexes while its old parent
// is still set and returns once the new one is.
void Scene::reparent(SceneObject& object, SceneObject* newParent) {
    const bool wasShown = object.shown_;
    SceneObject& last = lastInSubtree(object);
    unindex(object);
    unlinkSibling(object);
    unlinkOrder(object, last);
    // Looked up after unlinking: if the object was already newParent's last child, an earlier
    // look-up would give a node of the moved subtree itself.
    SceneObject* after = newParent ? &lastInSubtree(*newParent) : lastInOrder_;
    linkSibling(object, newParent, newParent ? newParent->transform_.lastChild_ : lastRoot_);
    linkOrder(object, last, after);
    index(object);
    // Runs after linkOrder, so the new keys are in place when the callback lists, kept in scene
    // order, hear of the move.
    for (SceneObject* o = &object;; o = o->nextInOrder_) {
        for (const auto& c : o->components_)
            for (CallbackList& list : callbacks_) list.moved(*c);
        if (o == &last) break;
    }
    object.transform_.poseChanged();
    object.refreshShown();
    structureChanged();
    if (wasShown != object.shown_ && object.active_) object.notifyShown(object.shown_);
}

void Scene::remove(SceneObject& object) {
    // An object already marked, directly or through an ancestor, is not queued again. Removing a
    // child first and its parent later queues both; flushRemovals drops the inner one.
    if (object.removalPending_) return;
    removalRoots_.push_back(&object);
    SceneObject& last = lastInSubtree(object);
    for (SceneObject* o = &object;; o = o->nextInOrder_) {
        o->removalPending_ = true;
        if (o == &last) break;
    }
    removalsPending_ = true;
}

// Frees nothing: it runs onDetaching for attached components under the host's guard, so one that
// throws does not stop the others.
void Scene::destroyObject(SceneObject& o) {
    for (const auto& c : o.components_)
        if (c->attached_) {
            Component& comp = *c;
            host_.guarded(comp, [&comp] { comp.onDetaching(); });
        }
}

void Scene::flushRemovals() {
    // A removal callback may remove more: those go in the next round.
    while (removalsPending_) {
        // The flag and the queue are reset before any callback runs, so a remove() made by a
        // callback starts a new round instead of being lost.
        removalsPending_ = false;
        std::vector<SceneObject*> tops;
        tops.swap(removalRoots_);
        std::sort(tops.begin(), tops.end(), [](const SceneObject* a, const SceneObject* b) { return before(*a, *b); });
        // Subtrees are contiguous in scene order: a removed object inside an earlier removed
        // subtree goes with it.
        std::vector<SceneObject*> subtrees;
        std::uint64_t end = 0;
        for (SceneObject* r : tops) {
            // With an accepted subtree covering keys 10 to 30, a root with key 20 lies inside it
            // and is skipped, while key 40 starts another subtree. This relies on the sort above.
            if (!subtrees.empty() && r->orderKey_ <= end) continue;
            end = lastInSubtree(*r).orderKey_;
            subtrees.push_back(r);
        }
        // Callbacks of the leaving objects run first, in scene order, while everything still
        // exists.
        std::vector<SceneObject*> leaving;
        for (SceneObject* r : subtrees) {
            SceneObject& last = lastInSubtree(*r);
            for (SceneObject* o = r;; o = o->nextInOrder_) {
                // Marked again because objects placed under the root after remove() was called do
                // not carry the mark yet.
                o->removalPending_ = true;
                leaving.push_back(o);
                if (o == &last) break;
            }
        }
        for (SceneObject* o : leaving) destroyObject(*o);
        std::vector<std::unique_ptr<SceneObject>> gone;
        for (SceneObject* r : subtrees) takeSubtree(*r, gone);  // with what callbacks added below
        structureChanged();
        // Objects are freed after all subtrees of the round are unlinked and the cached order is
        // marked stale.
        gone.clear();
    }
}

void Scene::takeSubtree(SceneObject& root, std::vector<std::unique_ptr<SceneObject>>& out) {
    SceneObject& last = lastInSubtree(root);
    for (SceneObject* o = &root;; o = o->nextInOrder_) {
        unindex(*o);
        unlistComponents(*o);
        if (o->persistent_) std::erase(persistent_, o);
        if (o == &last) break;
    }
    unlinkSibling(root);
    unlinkOrder(root, last);
    // unlinkOrder cleared last.nextInOrder_, so this walk stops at the end of the subtree. Links
    // inside the subtree stay intact, and adoptPersistent depends on that. Reading the next
    // pointer after disown is valid because out now owns the object.
    for (SceneObject* o = &root; o; o = o->nextInOrder_) out.push_back(disown(*o));
}

const std::vector<SceneObject*>& Scene::roots() const {
    return Transform::siblingsFrom(firstRoot_, rootCount_, roots_, rootsStale_);
}

const std::vector<SceneObject*>& Scene::objects() {
    if (orderDirty_) {
        orderDirty_ = false;
        order_.clear();
        scripts_.clear();
        for (SceneObject* o = firstInOrder_; o; o = o->nextInOrder_) {
            order_.push_back(o);
            for (const auto& c : o->components_)
                if (c->type_ && c->type_->isScript) scripts_.push_back(c.get());
        }
    }
    return order_;
}

const std::vector<Component*>& Scene::scripts() {
    // Called for its side effect: the same walk refills scripts_.
    objects();
    return scripts_;
}

// --- structure ------------------------------------------------------------------------------

void Scene::linkSibling(SceneObject& o, SceneObject* parent, SceneObject* afterSibling) {
    Transform& t = o.transform_;
    t.parent_ = parent;
    SceneObject*& first = parent ? parent->transform_.firstChild_ : firstRoot_;
    SceneObject*& last = parent ? parent->transform_.lastChild_ : lastRoot_;
    SceneObject* next = afterSibling ? afterSibling->transform_.nextSibling_ : first;
    t.prevSibling_ = afterSibling;
    t.nextSibling_ = next;
    (afterSibling ? afterSibling->transform_.nextSibling_ : first) = &o;
    (next ? next->transform_.prevSibling_ : last) = &o;
    if (parent) {
        ++parent->transform_.childCount_;
        parent->transform_.childrenStale_ = true;
    } else {
        ++rootCount_;
        rootsStale_ = true;
    }
}

void Scene::unlinkSibling(SceneObject& o) {
    Transform& t = o.transform_;
    SceneObject* parent = t.parent_;
    SceneObject*& first = parent ? parent->transform_.firstChild_ : firstRoot_;
    SceneObject*& last = parent ? parent->transform_.lastChild_ : lastRoot_;
    (t.prevSibling_ ? t.prevSibling_->transform_.nextSibling_ : first) = t.nextSibling_;
    (t.nextSibling_ ? t.nextSibling_->transform_.prevSibling_ : last) = t.prevSibling_;
    t.prevSibling_ = t.nextSibling_ = nullptr;
    if (parent) {
        --parent->transform_.childCount_;
        parent->transform_.childrenStale_ = true;
    } else {
        --rootCount_;
        rootsStale_ = true;
    }
}

// Following last children gives the final node in depth-first order: for A with children B and C,
// and D under C, it returns D. A leaf returns itself.
SceneObject& Scene::lastInSubtree(SceneObject& o) {
    SceneObject* at = &o;
    while (at->transform_.lastChild_) at = at->transform_.lastChild_;
    return *at;
}

// Expects first to last to be chained already. Links come before keys, so that renumberAll, when
// needed, also numbers the inserted nodes.
void Scene::linkOrder(SceneObject& first, SceneObject& last, SceneObject* after) {
    SceneObject* next = after ? after->nextInOrder_ : firstInOrder_;
    first.prevInOrder_ = after;
    last.nextInOrder_ = next;
    (after ? after->nextInOrder_ : firstInOrder_) = &first;
    (next ? next->prevInOrder_ : lastInOrder_) = &last;
    std::uint64_t count = 0;
    for (SceneObject* o = &first;; o = o->nextInOrder_) {
        ++count;
        if (o == &last) break;
    }
    std::uint64_t key = 0, step = kKeyGap;
    if (!after && !next) {
        key = kFirstKey;
    } else if (!next) {
        // The new keys plus one spare gap must fit below 2^64, or the additions would wrap and
        // break the order.
        if (after->orderKey_ > ~std::uint64_t{0} - (count + 1) * kKeyGap) return renumberAll();
        key = after->orderKey_ + kKeyGap;
    } else {
        const std::uint64_t lo = after ? after->orderKey_ : 0;
        const std::uint64_t room = next->orderKey_ - lo;
        // There are room - 1 free keys between the neighbours. With lo 100, next 110 and two
        // objects, room is 10, step is 3 and the keys are 103 and 106. With room 2 only one key is
        // free, so everything is renumbered.
        if (room <= count) return renumberAll();
        step = std::min(kKeyGap, room / (count + 1));
        key = lo + step;
    }
    for (SceneObject* o = &first;; o = o->nextInOrder_, key += step) {
        o->orderKey_ = key;
        if (o == &last) break;
    }
}

// The remaining keys still rise, so nothing is renumbered. Clearing the outer links makes the
// detached run a closed list.
void Scene::unlinkOrder(SceneObject& first, SceneObject& last) {
    (first.prevInOrder_ ? first.prevInOrder_->nextInOrder_ : firstInOrder_) = last.nextInOrder_;
    (last.nextInOrder_ ? last.nextInOrder_->prevInOrder_ : lastInOrder_) = first.prevInOrder_;
    first.prevInOrder_ = nullptr;
    last.nextInOrder_ = nullptr;
}

// Any key can change here, so do not hold one across a linkOrder call.
void Scene::renumberAll() {
    // Same order, fresh spacing: the callback lists stay sorted.
    std::uint64_t key = kFirstKey;
    for (SceneObject* o = firstInOrder_; o; o = o->nextInOrder_, key += kKeyGap) o->orderKey_ = key;
}

void Scene::ensureIndexed() const {
    if (indexed_) return;
    // Set before the loop, because index() does nothing while the flag is false.
    indexed_ = true;
    byParentName_.reserve(owned_.size());
    byName_.reserve(owned_.size());
    for (const auto& o : owned_) const_cast<Scene*>(this)->index(*o);
}

// Skipping objects before the indexes exist loses nothing: ensureIndexed later picks them up from
// owned_.
void Scene::index(SceneObject& o) {
    if (!indexed_) return;
    byParentName_.add(o);
    byName_.add(o);
}

void Scene::unindex(SceneObject& o) {
    if (!indexed_) return;
    byParentName_.remove(o);
    byName_.remove(o);
}

// These two bracket a name change: out under the old name, back in under the new one.
void Scene::renaming(SceneObject& o) { unindex(o); }
void Scene::renamed(SceneObject& o) { index(o); }

void Scene::componentAdded(Component& c) {
    structureChanged();
    if (!c.type_ || !c.type_->isScript) return;
    // Bit i of the mask selects list i, so a mask of 5 puts the script in lists 0 and 2.
    for (unsigned i = 0; i < kFrameCallbacks; ++i)
        if (c.type_->frameCallbacks & (1u << i)) callbacks_[i].add(c);
}

void Scene::listComponents(SceneObject& o) {
    for (const auto& c : o.components_) componentAdded(*c);
}

// Asks every list about every component, so CallbackList::erase has to accept one it does not
// hold.
void Scene::unlistComponents(SceneObject& o) {
    for (const auto& c : o.components_)
        for (CallbackList& list : callbacks_) list.erase(*c);
}

void Scene::own(std::unique_ptr<SceneObject> o) {
    o->ownedSlot_ = owned_.size();
    owned_.push_back(std::move(o));
}

std::unique_ptr<SceneObject> Scene::disown(SceneObject& o) {
    const std::size_t slot = o.ownedSlot_;
    std::unique_ptr<SceneObject> out = std::move(owned_[slot]);
    // The last object fills the hole, so removal takes constant time: taking slot 1 of 4 moves
    // slot 3 there. When the object is itself last, its entry is already empty and writing
    // ownedSlot_ through it would dereference null.
    if (slot + 1 != owned_.size()) {
        owned_[slot] = std::move(owned_.back());
        owned_[slot]->ownedSlot_ = slot;
    }
    owned_.pop_back();
    return out;
}

SceneObject* Scene::childNamed(const SceneObject* parent, std::string_view name, std::size_t* count) const {
    ensureIndexed();
    std::uint32_t holders = 0;
    SceneObject* head = byParentName_.first(parent, name, &holders);
    if (count) *count = holders;
    // The index does not keep namesakes in scene order, so with several holders the smallest key
    // is searched for.
    if (holders <= 1) return head;
    SceneObject* first = nullptr;
    for (SceneObject* o = head; o; o = byParentName_.next(*o))
        if (!first || before(*o, *first)) first = o;
    return first;
}

// --- look-ups -------------------------------------------------------------------------------

SceneObject* Scene::find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = resolvePath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    ensureIndexed();
    SceneObject* first = nullptr;
    for (SceneObject* o = byName_.first(nullptr, nameOrPath); o; o = byName_.next(*o))
        if (o->activeInHierarchy() && (!first || before(*o, *first))) first = o;
    return first;
}

SceneObject* Scene::findWithTag(std::string_view tag) {
    for (SceneObject* o : objects())
        if (o->tag_ == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : objects())
        if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

SceneObject* Scene::resolvePath(std::string_view path, SceneObject* base, std::string* problem) {
    ensureIndexed();
    auto fail = [&](const char* before, const char* after) -> SceneObject* {
        if (problem) *problem = std::string(before).append(path).append(after);
        return nullptr;
    };
    // Where the walk stands: the scene root, one object, or several of one name (an
    // ambiguity that a later part may still settle). One object needs no allocation.
    bool atRoot = true;
    SceneObject* one = nullptr;
    std::vector<SceneObject*> many;
    std::string_view rest = path;
    // The leading slash is optional: "A/B" and "/A/B" both start at the root.
    if (rest.starts_with("/")) {
        rest.remove_prefix(1);
    } else if (rest == "." || rest == ".." || rest.starts_with("./") || rest.starts_with("../")) {
        if (!base) return fail("relative path '", "' has no object to start from");
        one = base;
        atRoot = false;
    }
    if (rest.empty()) return atRoot ? fail("'", "' names the scene root, not an object") : one;
    std::vector<SceneObject*> next;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Skipping empty parts makes "A//B" and "A/B/" equal to "A/B".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (atRoot) return fail("path '", "' goes above the scene root");
            SceneObject* from = one ? one : many.front();
            one = from->transform_.parent_;
            many.clear();
            // A top-level object has no parent, so the walk is back at the root: "/A/../B"
            // continues like "/B" once A is found.
            atRoot = !one;
            continue;
        }
        // The children of that name of every object the walk stands on.
        next.clear();
        SceneObject* found = nullptr;
        std::size_t count = 0;
        // The first match waits in found and enters next when a second appears. With two parents
        // holding one match each, the first call takes the shortcut, and the second raises count
        // to 2 and pushes both.
        auto addNamed = [&](const SceneObject* parent) {
            std::uint32_t holders = 0;
            SceneObject* head = byParentName_.first(parent, part, &holders);
            if (holders == 1 && count == 0) {  // the usual case, told without reading the object
                found = head;
                count = 1;
                return;
            }
            for (SceneObject* o = head; o; o = byParentName_.next(*o)) {
                if (++count == 1) {
                    found = o;
                    continue;
                }
                if (count == 2) next.push_back(found);
                next.push_back(o);
            }
        };
        if (atRoot) addNamed(nullptr);
        else if (one) addNamed(one);
        else for (SceneObject* c : many) addNamed(c);
        if (count == 0) return fail("no object at '", "'");
        atRoot = false;
        // An earlier ambiguity ends here: if two objects are named A and just one has a child B,
        // "/A/B" is unique.
        if (count == 1) {
            one = found;
            many.clear();
        } else {
            std::sort(next.begin(), next.end(), [](const SceneObject* a, const SceneObject* b) { return before(*a, *b); });
            one = nullptr;
            many.swap(next);
        }
    }
    if (atRoot) return fail("'", "' names the scene root, not an object");
    if (!one) {
        if (problem) *problem = "path '" + std::string(path) + "' names " + std::to_string(many.size()) + " objects";
        return nullptr;
    }
    return one;
}

// Two passes, so every new component is attached before the first onJoined runs. attached_ is set
// before the call, so a component whose onAttached throws still counts as attached and later gets
// onDetaching.
void Scene::activate(const std::vector<SceneObject*>& newObjects) {
    for (SceneObject* o : newObjects)
        for (const auto& c : o->components_) {
            if (c->attached_) continue;
            c->attached_ = true;
            Component& comp = *c;
            host_.guarded(comp, [&comp] { comp.onAttached(); });
        }
    for (SceneObject* o : newObjects)
        for (const auto& c : o->components_) c->onJoined();
}

// Flags this object alone, not its children. The flag takes effect while the object is top-level,
// and its whole subtree then travels with it.
void Scene::markPersistent(SceneObject& root) {
    if (root.persistent_) return;
    root.persistent_ = true;
    persistent_.push_back(&root);
}

std::vector<SceneObject*> Scene::persistentRoots() const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : persistent_)
        if (!o->transform_.parent_) out.push_back(o);
    std::sort(out.begin(), out.end(), [](const SceneObject* a, const SceneObject* b) { return before(*a, *b); });
    return out;
}

// Moves subtrees out and destroys nothing itself; other objects, including those awaiting removal,
// stay owned by this scene.
std::vector<std::unique_ptr<SceneObject>> Scene::takePersistent() {
    std::vector<SceneObject*> kept = persistentRoots();
    std::erase_if(kept, [](const SceneObject* r) { return r->removalPending_; });
    std::vector<std::unique_ptr<SceneObject>> out;  // subtree by subtree, in scene order
    for (SceneObject* r : kept) takeSubtree(*r, out);
    structureChanged();
    return out;
}

// Expects takePersistent's layout: subtrees in scene order with their inner links intact.
void Scene::adoptPersistent(std::vector<std::unique_ptr<SceneObject>> objects) {
    // They go first, in the order they had.
    SceneObject* prevRoot = nullptr;
    std::vector<SceneObject*> adopted;
    for (auto& o : objects) {
        o->scene_ = this;
        adopted.push_back(o.get());
        own(std::move(o));
    }
    for (SceneObject* o : adopted) {
        // An object with a parent is already linked inside its subtree. Adopting X with child Y,
        // then Z, into a scene holding A gives X, Y, Z, A.
        if (o->transform_.parent_) continue;
        linkSibling(*o, nullptr, prevRoot);
        linkOrder(*o, lastInSubtree(*o), prevRoot ? &lastInSubtree(*prevRoot) : nullptr);
        prevRoot = o;
    }
    // Waits for the keys set above, since the callback lists are kept in scene order.
    for (SceneObject* o : adopted) {
        index(*o);
        listComponents(*o);
        if (o->persistent_) persistent_.push_back(o);
    }
    structureChanged();
}

// Callbacks run while all objects still exist. The containers of raw pointers are then emptied
// before owned_.clear() frees their targets, and an already empty scene returns at once.
void Scene::destroyAll() {
    if (owned_.empty()) return;
    for (SceneObject* o : objects()) destroyObject(*o);
    for (CallbackList& list : callbacks_) list.clear();
    byParentName_.clear();
    byName_.clear();
    indexed_ = false;
    removalRoots_.clear();
    persistent_.clear();
    firstRoot_ = lastRoot_ = firstInOrder_ = lastInOrder_ = nullptr;
    rootCount_ = 0;
    roots_.clear();
    rootsStale_ = false;
    order_.clear();
    scripts_.clear();
    owned_.clear();
    orderDirty_ = true;
}

}  // namespace eng
