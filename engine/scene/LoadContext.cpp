/*
 * Keeps the position a value is read at and puts it in front of each message. Files form a chain
 * of parent links selected by an id, so entering a prefab or going back only changes the current
 * id. While deferral is on, a path is stored together with its position. runDeferred() then
 * replays the stored paths in order and restores each position first, so a message names the place
 * where the path was read.
 */
#include "engine/scene/LoadContext.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/OriginTable.hpp"
#include "engine/core/SceneHost.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

std::string LoadContext::file() const {
    // The first and last kShown links of a longer chain, and how many lie between.
    constexpr std::uint32_t kShown = 4;
    // With 10 links, parts 1 to 4 are written, then a note of 2 more for 5 and 6; `i` is set to 6
    // and the loop's increment goes on at 7.
    const std::uint32_t links = files_[fileId_].links;
    std::vector<const std::string*> parts(links + 1);
    for (FileId id = fileId_;; id = files_[id].parent) {
        parts[files_[id].links] = &files_[id].text;
        if (files_[id].links == 0) break;
    }
    std::string s = *parts[0];
    for (std::uint32_t i = 1; i <= links; ++i) {
        if (links > 2 * kShown && i == kShown + 1) {
            s += ": ... " + std::to_string(links - 2 * kShown) + " more ...";
            i = links - kShown;
            continue;
        }
        s += ": " + *parts[i];
    }
    return s;
}

void LoadContext::enterFile(std::string link) {
    files_.push_back({fileId_, files_[fileId_].links + 1, std::move(link)});
    fileId_ = static_cast<FileId>(files_.size() - 1);
}

std::string LoadContext::format(const std::string& message) const {
    std::string s = file();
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
    // A leading "/" counts from the prefab's root: "/A" is looked up as "./A" from `pathRoot`, and
    // the added dot is taken out of the message again below.
    const bool fromRoot = path.starts_with("/");
    SceneObject* o = fromRoot ? scene_.resolvePath("." + std::string(path), pathRoot, &problem)
                              : scene_.resolvePath(path, owner, &problem);
    // Climbs from the object found; running out of parents without meeting `pathRoot` means it
    // lies outside.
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

RefBase::Origin LoadContext::labelOrigin() {
    // The null test makes the first call intern even an empty label, which would otherwise equal
    // the empty cache.
    if (label != internedLabel_ || !interned_) {
        internedLabel_ = label;
        interned_ = scene_.host().origins().intern(label);
    }
    return interned_;
}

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
    deferred_.push_back(Deferred{std::move(fn), std::move(path), owner, pathRoot, fileId_,
                                 keep(deferredPaths_, objectPath), labelOrigin()});
}

void LoadContext::runDeferred() {
    // Switched off first, so a path that a resolver asks for is resolved at once and not queued.
    // `deferredPaths_` is cleared only after the loop, as the entries hold indices into it.
    deferring_ = false;
    auto pending = std::move(deferred_);
    const FileId file = fileId_;
    for (Deferred& d : pending) {
        fileId_ = d.file;
        pathRoot = d.pathRoot;
        owner = d.owner;
        objectPath = deferredPaths_[d.objectPath];
        label = d.label ? *d.label : std::string();
        d.fn(*this, d.path);
    }
    deferredPaths_.clear();
    fileId_ = file;
    pathRoot = nullptr;
}

}  // namespace eng
