#include "engine/core/Scene.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/SceneHost.hpp"

namespace eng {

Scene::Scene(SceneHost& host, std::string name, int index) : host_(host), name_(std::move(name)), index_(index) {}

Runtime& Scene::runtime() const { return host_.runtime(); }

Scene::~Scene() { destroyAll(); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    owned_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *owned_.back();
    if (parent) {
        o.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    structureChanged();
    return o;
}

void Scene::reparent(SceneObject& object, SceneObject* newParent) {
    const bool wasShown = object.activeInHierarchy();
    auto& from = object.transform_.parent_ ? object.transform_.parent_->transform_.children_ : roots_;
    from.erase(std::remove(from.begin(), from.end(), &object), from.end());
    object.transform_.parent_ = newParent;
    (newParent ? newParent->transform_.children_ : roots_).push_back(&object);
    structureChanged();
    const bool nowShown = object.activeInHierarchy();
    if (wasShown != nowShown && object.active_) object.notifyShown(nowShown);
}

void Scene::remove(SceneObject& object) {
    if (object.removalPending_) return;
    object.removalPending_ = true;
    for (SceneObject* c : object.transform_.children_) remove(*c);
    removalsPending_ = true;
}

void Scene::destroyObject(SceneObject& o) {
    for (const auto& c : o.components_)
        if (c->attached_) {
            Component& comp = *c;
            host_.guarded(comp, [&comp] { comp.onDetaching(); });
        }
}

void Scene::flushRemovals() {
    if (!removalsPending_) return;
    removalsPending_ = false;
    // Callbacks of the leaving objects run first, in scene order, while everything still exists.
    std::vector<SceneObject*> leaving;
    for (SceneObject* o : objects())
        if (o->removalPending_) leaving.push_back(o);
    for (SceneObject* o : leaving) destroyObject(*o);
    for (SceneObject* o : leaving) {
        SceneObject* p = o->transform_.parent_;
        if (p && p->removalPending_) continue;
        auto& list = p ? p->transform_.children_ : roots_;
        list.erase(std::remove(list.begin(), list.end(), o), list.end());
    }
    const std::unordered_set<SceneObject*> gone(leaving.begin(), leaving.end());
    std::erase_if(owned_, [&](const std::unique_ptr<SceneObject>& o) { return gone.count(o.get()) > 0; });
    structureChanged();
    // A removal callback may have removed more.
    if (removalsPending_) flushRemovals();
}

const std::vector<SceneObject*>& Scene::objects() {
    if (orderDirty_) {
        orderDirty_ = false;
        order_.clear();
        scripts_.clear();
        std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            order_.push_back(o);
            for (const auto& c : o->components_)
                if (c->type_ && c->type_->isScript) scripts_.push_back(c.get());
            const auto& ch = o->transform_.children_;
            stack.insert(stack.end(), ch.rbegin(), ch.rend());
        }
    }
    return order_;
}

const std::vector<Component*>& Scene::scripts() {
    objects();
    return scripts_;
}

SceneObject* Scene::find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = resolvePath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (SceneObject* o : objects())
        if (o->name_ == nameOrPath && o->activeInHierarchy()) return o;
    return nullptr;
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
    auto fail = [&](const std::string& why) -> SceneObject* {
        if (problem) *problem = why;
        return nullptr;
    };
    const std::string shown(path);
    std::vector<SceneObject*> current;  // empty with atRoot = the scene root
    bool atRoot = true;
    std::string_view rest = path;
    if (rest.starts_with("/")) {
        rest.remove_prefix(1);
    } else if (rest == "." || rest == ".." || rest.starts_with("./") || rest.starts_with("../")) {
        if (!base) return fail("relative path '" + shown + "' has no object to start from");
        current = {base};
        atRoot = false;
    }
    if (rest.empty()) return atRoot ? fail("'" + shown + "' names the scene root, not an object") : current.front();
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        std::vector<SceneObject*> next;
        if (part == "..") {
            if (atRoot) return fail("path '" + shown + "' goes above the scene root");
            SceneObject* p = current.front()->transform_.parent_;
            if (p) next.push_back(p);
            else atRoot = true;
            current = next;
            continue;
        }
        if (atRoot) {
            for (SceneObject* o : roots_)
                if (o->name_ == part) next.push_back(o);
        } else {
            for (SceneObject* c : current)
                for (SceneObject* o : c->transform_.children_)
                    if (o->name_ == part) next.push_back(o);
        }
        if (next.empty()) return fail("no object at '" + shown + "'");
        current = std::move(next);
        atRoot = false;
    }
    if (atRoot) return fail("'" + shown + "' names the scene root, not an object");
    if (current.size() > 1) return fail("path '" + shown + "' names " + std::to_string(current.size()) + " objects");
    return current.front();
}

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

void Scene::markPersistent(SceneObject& root) { root.persistent_ = true; }

std::vector<std::unique_ptr<SceneObject>> Scene::takePersistent() {
    std::unordered_set<SceneObject*> keep;
    for (SceneObject* r : roots_) {
        if (!r->persistent_ || r->removalPending_) continue;
        std::vector<SceneObject*> stack{r};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            keep.insert(o);
            for (SceneObject* c : o->transform_.children_) stack.push_back(c);
        }
    }
    std::vector<std::unique_ptr<SceneObject>> out;
    for (auto& o : owned_)
        if (keep.count(o.get())) out.push_back(std::move(o));
    std::erase_if(owned_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
    std::erase_if(roots_, [&](SceneObject* o) { return keep.count(o) > 0; });
    structureChanged();
    return out;
}

void Scene::adoptPersistent(std::vector<std::unique_ptr<SceneObject>> objects) {
    std::vector<SceneObject*> newRoots;
    for (auto& o : objects) {
        o->scene_ = this;
        if (!o->transform_.parent_) newRoots.push_back(o.get());
        owned_.push_back(std::move(o));
    }
    roots_.insert(roots_.begin(), newRoots.begin(), newRoots.end());
    structureChanged();
}

void Scene::destroyAll() {
    if (owned_.empty()) return;
    for (SceneObject* o : objects()) destroyObject(*o);
    roots_.clear();
    order_.clear();
    scripts_.clear();
    owned_.clear();
    orderDirty_ = true;
}

}  // namespace eng
