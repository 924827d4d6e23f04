/*
 * Keeps pointers to type tables by name without owning them, so each table must outlive the
 * registry.
 */
#include "engine/scene/TypeRegistry.hpp"

#include <stdexcept>

namespace eng {

void TypeRegistry::addInfo(const TypeInfo& info) {
    auto [it, inserted] = types_.emplace(info.name, &info);
    // Registering the same table twice is harmless; only a different table under a taken name
    // throws, leaving the first one registered.
    if (!inserted && it->second != &info) throw std::logic_error("two component types are named '" + info.name + "'");
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [n, t] : types_) out.push_back(t);
    return out;
}

void TypeRegistry::resetStatics() const {
    for (const auto& [n, t] : types_)
        for (const auto& s : t->statics) s.reset();
}

}  // namespace eng
