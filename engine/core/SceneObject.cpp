#include "engine/core/SceneObject.hpp"

#include <stdexcept>

#include "engine/core/Scene.hpp"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->transform_.parent())
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == active_) return;
    const SceneObject* parent = transform_.parent();
    const bool parentShown = !parent || parent->activeInHierarchy();
    active_ = active;
    if (parentShown) notifyShown(active);
}

void SceneObject::notifyShown(bool shown) {
    // Callbacks may show, hide or add things; work on copies and re-check before each call.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (const auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (activeInHierarchy() != shown) return;
        if (c->attached()) c->onShownChanged(shown);
    }
    const std::vector<SceneObject*> children = transform_.children();
    for (SceneObject* child : children)
        if (child->active_ && child->transform_.parent() == this) child->notifyShown(shown);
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

void SceneObject::attach(std::unique_ptr<Component> c, const ComponentType& type, bool notify) {
    c->object_ = this;
    c->type_ = &type;
    Component& ref = *c;
    type.prepare(ref);
    components_.push_back(std::move(c));
    scene_->structureChanged();
    if (!notify) return;
    ref.attached_ = true;
    ref.onAttached();
    ref.onJoined();
}

}  // namespace eng
