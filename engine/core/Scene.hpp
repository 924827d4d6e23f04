// One loaded scene: owns its objects, keeps their order (depth-first, as in the file), finds
// objects by path, tag and name, and carries out deferred removals at the end of a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <map>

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

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every object, depth-first in scene order.
    const std::vector<SceneObject*>& objects();
    // Every script (a component whose type says so), in scene order (objects depth-first,
    // components in order).
    const std::vector<Component*>& scripts();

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

private:
    void destroyObject(SceneObject& o);
    SceneHost& host_;
    std::string name_;
    int index_;
    MaterialTable materials_;
    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> order_;
    std::vector<Component*> scripts_;
    bool orderDirty_ = true;
    bool removalsPending_ = false;
};

}  // namespace eng
