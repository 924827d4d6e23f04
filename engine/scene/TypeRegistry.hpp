// The component types a game knows by name, registered explicitly (one register.cpp per
// folder), so the loader and the runner can create and find them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/OriginTable.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

class TypeRegistry {
public:
    template <class T>
    TypeRegistry& add() {
        addInfo(typeInfoOf<T>());
        return *this;
    }
    void addInfo(const TypeInfo& info);  // a second type of the same name throws
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;
    // Puts every registered static field back to its initial value (each new Runtime).
    void resetStatics() const;
    // The names handles are wired under, for every runtime these types serve: the registry
    // outlives them, and so do the handles their script statics keep.
    OriginTable& origins() const { return *origins_; }

    // Plain data one module hands another through the registry (a game's tables), one value
    // per type: set while the registry is built, read by scripts through their runtime.
    template <class T>
    void setData(T value) {
        data_[std::type_index(typeid(T))] = std::make_shared<const T>(std::move(value));
    }
    // nullptr when no module set a T.
    template <class T>
    const T* data() const {
        const auto it = data_.find(std::type_index(typeid(T)));
        return it == data_.end() ? nullptr : static_cast<const T*>(it->second.get());
    }

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
    std::unique_ptr<OriginTable> origins_ = std::make_unique<OriginTable>();
    std::map<std::type_index, std::shared_ptr<const void>> data_;
};

}  // namespace eng
