// The component types a game knows by name, registered explicitly (one register.cpp per
// folder), so the loader and the runner can create and find them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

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

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace eng
