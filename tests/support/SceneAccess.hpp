// Reaching objects and components of a test's scene by path, and building a registry from
// the layers' registration functions. Shared by the fixtures of every layer.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace test {

using Registration = void (*)(eng::TypeRegistry&);

inline eng::TypeRegistry registryOf(std::initializer_list<Registration> registrations) {
    eng::TypeRegistry t;
    for (Registration r : registrations) r(t);
    return t;
}

// The object at `path`, hidden ones too; throws naming the path if there is none.
inline eng::SceneObject& objectAt(eng::Runtime& rt, const std::string& path) {
    std::string problem;
    eng::SceneObject* o = rt.scene().resolvePath(path, nullptr, &problem);
    if (!o) throw std::runtime_error("test scene: " + problem);
    return *o;
}

template <class T>
T& componentAt(eng::Runtime& rt, const std::string& path) {
    T* c = objectAt(rt, path).getComponent<T>();
    if (!c) throw std::runtime_error(std::string("test scene: no ") + T::TypeName + " at " + path);
    return *c;
}

}  // namespace test
