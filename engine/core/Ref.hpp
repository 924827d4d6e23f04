// Generational handles: Ref<SceneObject>, Ref<T> for a component type T.
// A handle is false once its target is removed; dereferencing an empty handle throws
// MissingReference naming where the handle came from (a field, a path).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/HandleTable.hpp"
#include "engine/core/Object.hpp"

namespace eng {

class OriginTable;

class RefBase {
public:
    Object* object() const { return HandleTable::lookup(table_, index_, generation_); }
    bool valid() const { return object() != nullptr; }
    // Where the handle was wired from, for error messages ("GameController.Map", a path):
    // a name kept in an OriginTable (the registry's), or nullptr for none.
    using Origin = const std::string*;
    std::string_view origin() const { return origin_ ? std::string_view(*origin_) : std::string_view(); }
    Origin originKey() const { return origin_; }
    void setOrigin(Origin origin) { origin_ = origin; }
    void setOrigin(OriginTable& names, std::string_view origin);
    [[noreturn]] void throwMissing() const;

protected:
    void assign(const Object* o) {
        table_ = o ? o->handleTable() : 0;
        index_ = o ? o->handleIndex() : 0;
        generation_ = o ? o->handleGeneration() : 0;
    }

    std::uint32_t table_ = 0;  // the id of the runtime's table the target lives in
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
    Origin origin_ = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref(T& r) { assign(&r); }
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& o) {
        assign(o.get());
        origin_ = o.originKey();
    }

    T* get() const { return static_cast<T*>(object()); }
    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    explicit operator bool() const { return valid(); }
    T& require() const {
        T* p = get();
        if (!p) throwMissing();
        return *p;
    }

    // Two handles are equal when they name the same live target, or are both empty.
    bool operator==(const Ref& o) const {
        T* a = get();
        T* b = o.get();
        return a == b;
    }
    bool operator==(const T* p) const { return get() == p; }
};

}  // namespace eng
