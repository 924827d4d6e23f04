/*
 * Registers each object and component in the host's handle table and maintains the shown state,
 * which is an object's own active flag combined with its parent's shown state. Visibility changes
 * in two steps: refreshShown settles the flags below the object, then notifyShown calls the
 * components. Renames and new components are passed to the scene so its indexes and callback lists
 * stay current.
 */
#include "engine/core/SceneObject.hpp"

#include <stdexcept>

#include "engine/core/HandleTable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneHost.hpp"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {
    scene.host().handles().add(*this);
}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    if (name == name_) return;
    scene_->renaming(*this);
    name_ = std::move(name);
    scene_->renamed(*this);
}

void SceneObject::setActive(bool active) {
    if (active == active_) return;
    const SceneObject* parent = transform_.parent();
    const bool parentShown = !parent || parent->shown_;
    active_ = active;
    refreshShown();
    // Under a hidden parent the object is hidden either way, so active_ changes but no component
    // is called.
    if (parentShown) notifyShown(active);
}

// A parent is settled before its children are pushed, so p->shown_ already holds the new value
// when a child reads it.
void SceneObject::refreshShown() {
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        const SceneObject* p = o->transform_.parent_;
        const bool shown = o->active_ && (!p || p->shown_);
        if (shown == o->shown_) continue;  // nothing below changes either
        o->shown_ = shown;
        for (const auto& c : o->components_) c->objectShown_ = shown;
        for (SceneObject* c = o->transform_.firstChild_; c; c = c->transform_.nextSibling_) stack.push_back(c);
    }
}

void SceneObject::notifyShown(bool shown) {
    // Depth-first with a stack, not recursion: hierarchies may be many thousands deep.
    // Callbacks may show, hide, move or add things; work on copies and re-check before each
    // call. A child is visited only if it is still below the object it was listed under.
    struct Visit {
        SceneObject* object;
        const SceneObject* listedUnder;
    };
    std::vector<Visit> stack{{this, nullptr}};
    std::vector<Component*> comps;
    while (!stack.empty()) {
        const Visit v = stack.back();
        stack.pop_back();
        SceneObject* o = v.object;
        // The starting object skips this test: after setActive(false) its own active_ is false,
        // yet its components must be told.
        if (v.listedUnder && !(o->active_ && o->transform_.parent_ == v.listedUnder)) continue;
        comps.clear();
        for (const auto& c : o->components_) comps.push_back(c.get());
        bool changedAgain = false;
        for (Component* c : comps) {
            // A callback that flips the state back has sent its own notices, so the rest of this
            // branch is dropped.
            if (o->shown_ != shown) {
                changedAgain = true;
                break;
            }
            if (c->attached()) c->onShownChanged(shown);
        }
        if (changedAgain) continue;
        const std::vector<SceneObject*>& children = o->transform_.children();
        // Pushed in reverse so that the first child is popped first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, o});
    }
}

std::string SceneObject::path() const {
    std::string p;
    for (const SceneObject* o = this; o; o = o->transform_.parent()) p = "/" + o->name_ + p;
    return p;
}

Component& SceneObject::addComponent(const ComponentType& type) {
    if (!type.create) throw std::invalid_argument("cannot create a component of abstract type " + type.name);
    auto c = type.create();
    Component& ref = *c;
    attach(std::move(c), type, true);
    return ref;
}

// type_ and object_ are set before componentAdded, which reads the type. With notify false the
// component stays unattached until Scene::activate runs its callbacks.
void SceneObject::attach(std::unique_ptr<Component> c, const ComponentType& type, bool notify) {
    scene_->host().handles().add(*c);
    c->object_ = this;
    c->type_ = &type;
    // Equals the component's index, as it is taken before the push.
    c->seq_ = static_cast<std::uint32_t>(components_.size());
    c->objectShown_ = shown_;
    Component& ref = *c;
    type.prepare(ref);
    components_.push_back(std::move(c));
    scene_->componentAdded(ref);
    if (!notify) return;
    ref.attached_ = true;
    ref.onAttached();
    ref.onJoined();
}

}  // namespace eng
