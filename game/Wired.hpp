// Reading what a scene wires into a script: one bounds-checked accessor for wired arrays and
// one spelling for showing and hiding a wired object (setActive, as on SceneObject).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace game {

// Element `index` of a wired array, throwing with the array's size when it is too short.
[[noreturn]] void throwOutOfRange(const char* field, int index, std::size_t size);
template <class T>
const T& at(const std::vector<T>& array, int index, const char* field) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) throwOutOfRange(field, index, array.size());
    return array[static_cast<std::size_t>(index)];
}

// Shows or hides a wired object; an empty handle throws naming the field it came from.
inline void setActive(const eng::Ref<eng::SceneObject>& object, bool active) { object->setActive(active); }

}  // namespace game
