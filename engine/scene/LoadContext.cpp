/*
 * Resolves object paths and collects messages, both by the position that readers keep in this
 * context. While a load is deferring, each resolution is queued with that position; runDeferred
 * later puts it back and runs the queue in order. The queue holds plain object pointers, so those
 * objects must live until then.
 */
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
    // A path such as "/A/B" is looked up as "./A/B" from the prefab's root.
    SceneObject* o = fromRoot ? scene_.resolvePath("." + std::string(path), pathRoot, &problem)
                              : scene_.resolvePath(path, owner, &problem);
    // Climbs from the object found; passing the top of the scene without meeting pathRoot means
    // the path left the prefab.
    for (const SceneObject* p = o; o && p != pathRoot; p = p->transform().parent())
        if (!p) {
            error("path '" + std::string(path) + "' reaches outside the prefab");
            return nullptr;
        }
    if (!o) {
        // Takes the added dot out of the message, so './A/B' reads '/A/B' as it was written.
        if (fromRoot)
            if (auto at = problem.find("'." + std::string(path) + "'"); at != std::string::npos) problem.erase(at + 1, 1);
        error(problem);
    }
    return o;
}

std::uint32_t LoadContext::labelOrigin() {
    if (label != internedLabel_) {
        internedLabel_ = label;
        internedId_ = RefBase::internOrigin(label);
    }
    return internedId_;
}

// Compares with the last entry only: A, A, B, A gives 0, 0, 1, 2.
std::uint32_t LoadContext::keep(std::vector<std::string>& kept, const std::string& s) {
    if (kept.empty() || kept.back() != s) kept.push_back(s);
    return static_cast<std::uint32_t>(kept.size() - 1);
}

void LoadContext::resolveLater(std::function<void()> fn) {
    resolvePathLater({}, [fn = std::move(fn)](LoadContext&, std::string_view) { fn(); });
}

void LoadContext::resolvePathLater(std::string path, PathResolver fn) {
    if (!deferring_) {
        fn(*this, path);
        return;
    }
    deferred_.push_back(Deferred{std::move(fn), std::move(path), owner, pathRoot, keep(deferredFiles_, file_),
                                 keep(deferredPaths_, objectPath), labelOrigin()});
}

void LoadContext::runDeferred() {
    // Cleared first, so a resolution asked for by a running one is done at once instead of being
    // queued.
    deferring_ = false;
    auto pending = std::move(deferred_);
    const std::string file = file_;
    // No entry has this index, so the first one always sets file_.
    std::uint32_t at = ~0u;
    for (Deferred& d : pending) {
        if (d.file != at) file_ = deferredFiles_[at = d.file];
        pathRoot = d.pathRoot;
        owner = d.owner;
        objectPath = deferredPaths_[d.objectPath];
        label = RefBase::originName(d.label);
        d.fn(*this, d.path);
    }
    deferredFiles_.clear();
    deferredPaths_.clear();
    file_ = file;
    pathRoot = nullptr;
}

}  // namespace eng
