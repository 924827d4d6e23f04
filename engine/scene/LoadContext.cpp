#include "engine/scene/LoadContext.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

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
    if (!pathRoot) {
        SceneObject* o = scene_.resolvePath(path, owner, &problem);
        if (!o) error(problem);
        return o;
    }
    const bool fromRoot = path.starts_with("/");
    SceneObject* o = fromRoot ? scene_.resolvePath("." + std::string(path), pathRoot, &problem)
                              : scene_.resolvePath(path, owner, &problem);
    for (const SceneObject* p = o; o && p != pathRoot; p = p->transform().parent())
        if (!p) {
            error("path '" + std::string(path) + "' reaches outside the prefab");
            return nullptr;
        }
    if (!o) {
        if (fromRoot)
            if (auto at = problem.find("'." + std::string(path) + "'"); at != std::string::npos) problem.erase(at + 1, 1);
        error(problem);
    }
    return o;
}

void LoadContext::resolveLater(std::function<void()> fn) {
    if (!deferring_) {
        fn();
        return;
    }
    // Most references of a load share its file: each name is kept once.
    if (deferredFiles_.empty() || deferredFiles_.back() != file_) deferredFiles_.push_back(file_);
    deferred_.push_back(Deferred{std::move(fn), owner, pathRoot, deferredFiles_.size() - 1, objectPath, label});
}

void LoadContext::runDeferred() {
    deferring_ = false;
    auto pending = std::move(deferred_);
    const std::string file = file_;
    for (Deferred& d : pending) {
        file_ = deferredFiles_[d.file];
        pathRoot = d.pathRoot;
        owner = d.owner;
        objectPath = std::move(d.objectPath);
        label = std::move(d.label);
        d.fn();
    }
    deferredFiles_.clear();
    file_ = file;
    pathRoot = nullptr;
}

}  // namespace eng
