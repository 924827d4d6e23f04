#include "engine/scene/LoadContext.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace eng {

std::string LoadContext::format(const std::string& message) const {
    std::string s = file_;
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!label.empty()) s += ": " + label;
    return s + ": " + message;
}

void LoadContext::error(const std::string& message) {
    if (errors_.size() < kMaxErrors) errors_.push_back(format(message));
    else ++dropped_;
}

void LoadContext::warning(const std::string& message) { warnings_.push_back(format(message)); }

SceneObject* LoadContext::resolvePath(std::string_view path) {
    std::string problem;
    SceneObject* o = scene_.resolvePath(path, owner, &problem);
    if (!o) error(problem);
    return o;
}

void LoadContext::resolveLater(std::function<void()> fn) {
    if (!deferring_) {
        fn();
        return;
    }
    deferred_.push_back(Deferred{std::move(fn), owner, objectPath, label});
}

void LoadContext::runDeferred() {
    deferring_ = false;
    auto pending = std::move(deferred_);
    for (Deferred& d : pending) {
        owner = d.owner;
        objectPath = std::move(d.objectPath);
        label = std::move(d.label);
        d.fn();
    }
}

}  // namespace eng
