// Finds what a parsed selector names in the running game, between frames: an object, a
// component or a value, with a way to write it when it is writable. Something absent (no
// object at a path, an empty handle, an index past the end) is a Target of kind Missing with
// the reason; a name this engine does not know throws SelectorError.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scenario/Selector.hpp"

namespace eng {

class Runtime;
class Object;
class SceneObject;
class Component;
class FieldAccess;
class LoadContext;
class ScenarioHooks;
class LogFeed;

struct Target {
    enum class Kind { Missing, Object, Component, Value };
    using Writer = std::function<void(const nlohmann::json&, LoadContext&)>;

    Kind kind = Kind::Missing;
    SceneObject* object = nullptr;
    Component* component = nullptr;       // the component, or the one that holds the value
    const FieldAccess* access = nullptr;  // the value's reflected type, when it has one
    void* storage = nullptr;              // where the value lives, when it is a plain field
    nlohmann::json value;                 // the value, when it has no storage
    Writer write;                         // empty: read-only
    std::string why;                      // Missing: what is absent
    SceneObject* childrenOf = nullptr;    // the value is `children` of this object

    // An object is its path, a component the path of its object, a missing thing null.
    nlohmann::json read() const;
};

class SelectorResolver {
public:
    SelectorResolver(Runtime& runtime, ScenarioHooks& hooks, LogFeed& log) : runtime_(runtime), hooks_(hooks), log_(log) {}

    Target resolve(const Selector& s) const;
    // The root and the first `segments` segments only.
    Target resolvePrefix(const Selector& s, std::size_t segments) const;
    // A value that holds a handle becomes what the handle names (or Missing); others stay.
    Target follow(Target t, const std::string& where) const;

private:
    Target root(const Selector& s) const;
    Target view(const Selector& s) const;
    Target member(Target t, const std::string& name, const std::string& where) const;
    Target element(Target t, std::size_t index, const std::string& where) const;
    Target objectMember(SceneObject& o, const std::string& name) const;
    Target handleTarget(Object* target, const std::string& where) const;

    Runtime& runtime_;
    ScenarioHooks& hooks_;
    LogFeed& log_;
};

}  // namespace eng
