// One loaded scene: owns its objects, keeps their order (depth-first, as in the file), finds
// objects by path, tag and name, and carries out deferred removals at the end of a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/CallbackList.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

class Runtime;
class SceneHost;
struct Material;

// The scene file's `materials`, by name; renderers share them.
using MaterialTable = std::map<std::string, std::shared_ptr<Material>, std::less<>>;

class Scene {
public:
    Scene(SceneHost& host, std::string name, int index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const;
    SceneHost& host() const { return host_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int index() const { return index_; }
    MaterialTable& materials() { return materials_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object and everything below it; they go at the end of the frame.
    void remove(SceneObject& object);
    void flushRemovals();

    // Top-level objects in order; built on first use after a change.
    const std::vector<SceneObject*>& roots() const;
    // Every object, depth-first in scene order; built on first use after a change.
    const std::vector<SceneObject*>& objects();
    // Every script (a component whose type says so), in scene order (objects depth-first,
    // components in order).
    const std::vector<Component*>& scripts();
    // The scripts that take one per-frame callback, in scene order, kept up to date as the
    // scene changes.
    CallbackList& callbacks(FrameCallback which) { return callbacks_[which]; }
    // True when `o` is `root` or below it; costs the depth of root's last branch, not of o.
    static bool inSubtree(const SceneObject& o, SceneObject& root) {
        return o.scene_ == root.scene_ && o.orderKey_ >= root.orderKey_ && o.orderKey_ <= lastInSubtree(root).orderKey_;
    }
    // True when `a` comes before `b` in scene order.
    static bool before(const SceneObject& a, const SceneObject& b) { return a.orderKey_ < b.orderKey_; }
    // The first child of `parent` (a top-level object for nullptr) named `name`, and how
    // many there are.
    SceneObject* childNamed(const SceneObject* parent, std::string_view name, std::size_t* count = nullptr) const;

    // --- look-ups that scripts use: shown objects only -----------------------------------
    SceneObject* find(std::string_view nameOrPath);
    SceneObject* findWithTag(std::string_view tag);
    std::vector<SceneObject*> findAllWithTag(std::string_view tag);

    // --- look-ups for tools: hidden objects too ------------------------------------------
    // "/A/B" from the root, "./B" and "../B" from `base`. Reports ambiguity and misses.
    SceneObject* resolvePath(std::string_view path, SceneObject* base = nullptr, std::string* problem = nullptr);
    template <class T>
    std::vector<T*> componentsOfType() {
        std::vector<T*> out;
        for (SceneObject* o : objects())
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // --- runtime side ---------------------------------------------------------------------
    // After loading: onAttached of every component, then onJoined (OnEnable of shown scripts).
    void activate(const std::vector<SceneObject*>& newObjects);
    // Destroys everything but persistent objects, which are handed back.
    std::vector<std::unique_ptr<SceneObject>> takePersistent();
    void adoptPersistent(std::vector<std::unique_ptr<SceneObject>> objects);
    void destroyAll();
    void structureChanged() { orderDirty_ = true; }
    void reparent(SceneObject& object, SceneObject* newParent);
    void markPersistent(SceneObject& root);
    // The persistent top-level objects, in scene order; costs what is persistent.
    std::vector<SceneObject*> persistentRoots() const;
    // SceneObject tells its scene of a new component and of a rename, to keep the indexes.
    void componentAdded(Component& c);
    void renaming(SceneObject& o);
    void renamed(SceneObject& o);

private:
    void destroyObject(SceneObject& o);
    // The sibling list (children of `parent`, or the top-level objects); nullptr
    // `afterSibling` puts it first.
    void linkSibling(SceneObject& o, SceneObject* parent, SceneObject* afterSibling);
    void unlinkSibling(SceneObject& o);
    // The scene order: [first, last] is a subtree, contiguous in it.
    static SceneObject& lastInSubtree(SceneObject& o);
    void linkOrder(SceneObject& first, SceneObject& last, SceneObject* after);
    void unlinkOrder(SceneObject& first, SceneObject& last);
    void renumberAll();
    void index(SceneObject& o);
    void unindex(SceneObject& o);
    void listComponents(SceneObject& o);
    void unlistComponents(SceneObject& o);
    void own(std::unique_ptr<SceneObject> o);
    std::unique_ptr<SceneObject> disown(SceneObject& o);
    // Out of every list and index, into `out` in scene order.
    void takeSubtree(SceneObject& root, std::vector<std::unique_ptr<SceneObject>>& out);

    SceneHost& host_;
    std::string name_;
    int index_;
    MaterialTable materials_;
    std::vector<std::unique_ptr<SceneObject>> owned_;  // any order; ownedSlot_ is the place
    SceneObject* firstRoot_ = nullptr;
    SceneObject* lastRoot_ = nullptr;
    std::size_t rootCount_ = 0;
    SceneObject* firstInOrder_ = nullptr;
    SceneObject* lastInOrder_ = nullptr;
    // Built on the first look-up, in one pass sized for the whole scene (a load creates
    // every object before it resolves a path), then kept up to date.
    void ensureIndexed() const;
    mutable NameIndex byParentName_{&SceneObject::byParentNameLink_, true};
    mutable NameIndex byName_{&SceneObject::byNameLink_, false};
    mutable bool indexed_ = false;
    CallbackList callbacks_[kFrameCallbacks] = {CallbackList(kFixedUpdate), CallbackList(kUpdate),
                                                CallbackList(kLateUpdate)};
    std::vector<SceneObject*> removalRoots_;
    std::vector<SceneObject*> persistent_;  // every object marked persistent, any order
    mutable std::vector<SceneObject*> roots_;
    mutable bool rootsStale_ = false;
    std::vector<SceneObject*> order_;
    std::vector<Component*> scripts_;
    bool orderDirty_ = true;
    bool removalsPending_ = false;
};

}  // namespace eng
