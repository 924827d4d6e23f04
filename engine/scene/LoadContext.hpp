// Where a value is being read (file, object path, Type.field) and what went wrong so far.
// Scene loading defers handle resolution until every object exists; runtime writes (the
// scenario runner's "set") resolve at once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.hpp"

namespace eng {

class AssetCatalog;

class LoadContext {
public:
    static constexpr std::size_t kMaxErrors = 50;

    LoadContext(std::string file, Scene& scene, bool strict) : scene_(scene), strict_(strict) {
        files_.push_back({0, 0, std::move(file)});
    }

    // The file being read. Inside a prefab it names the chain of instances that led there
    // ("scene.json: /A/B (prefab.json): /C (inner.json)"); a long chain is named by its first
    // and last few links. Each link is kept once, as a part after the link before it, so a
    // chain's labels take memory in proportion to its length, not to its square.
    using FileId = std::uint32_t;
    std::string file() const;
    FileId fileId() const { return fileId_; }
    // Enters the prefab instanced at `link` ("/A/B (prefab.json)") in the current file.
    void enterFile(std::string link);
    // Back to a file from before, by the id it had then.
    void setFileId(FileId id) { fileId_ = id; }
    Scene& scene() const { return scene_; }
    bool strict() const { return strict_; }

    // The object that carries the value being read (base of "./" and "../" paths) and the
    // label of the value ("LevelManager1.Cones").
    SceneObject* owner = nullptr;
    std::string objectPath;
    std::string label;
    // Inside a prefab's content: its root, where paths starting with "/" begin; a path read
    // there may not reach outside it.
    SceneObject* pathRoot = nullptr;
    const AssetCatalog* assets = nullptr;
    const MaterialTable* materials = nullptr;
    // Levels of children and of prefab instances around what is being read: the builders
    // recurse once per level, so it is bounded like a document's nesting.
    int nesting = 0;

    void error(const std::string& message);
    void warning(const std::string& message);
    // A required reference left out, or an array of the wrong size: an error when strict.
    void lapse(const std::string& message) { strict_ ? error(message) : warning(message); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool ok() const { return errors_.empty(); }

    // Resolves a scene path relative to `owner`; reports and returns nullptr when it names
    // nothing or more than one object.
    SceneObject* resolvePath(std::string_view path);

    // While deferring (scene loads), `fn` runs in runDeferred() with this position restored.
    void resolveLater(std::function<void()> fn);
    // The same for a handle written as a path: `fn` gets the path. A function that keeps
    // no more than two pointers is stored without an allocation of its own.
    using PathResolver = std::function<void(LoadContext&, std::string_view path)>;
    void resolvePathLater(std::string path, PathResolver fn);
    void setDeferring(bool d) { deferring_ = d; }
    void runDeferred();
    // `label` kept in the host's origin table, for the handle being wired.
    RefBase::Origin labelOrigin();

private:
    std::string format(const std::string& message) const;
    // A file's label: the link after its parent's (the scene file has none).
    struct FilePart {
        FileId parent;
        std::uint32_t links;  // prefab instances from the scene file to here
        std::string text;
    };
    std::vector<FilePart> files_;
    FileId fileId_ = 0;
    Scene& scene_;
    bool strict_;
    bool deferring_ = false;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    // A resolution to run later and the position to report it at. Most of a load's
    // references share their object path or label with the one before: each is kept once,
    // by index (files are kept by their id already).
    struct Deferred {
        PathResolver fn;
        std::string path;
        SceneObject* owner;
        SceneObject* pathRoot;
        FileId file;
        std::uint32_t objectPath;  // in deferredPaths_
        RefBase::Origin label;
    };
    static std::uint32_t keep(std::vector<std::string>& kept, const std::string& s);
    std::vector<Deferred> deferred_;
    std::vector<std::string> deferredPaths_;
    std::string internedLabel_;
    RefBase::Origin interned_ = nullptr;
    std::size_t dropped_ = 0;
};

}  // namespace eng
