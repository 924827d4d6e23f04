// Base of everything a handle can point at (scene objects and components).
// An object takes a slot in its runtime's handle table when it joins a scene (a component
// when it joins its object); destroying the object bumps the slot's generation, which turns
// every handle to it false. Until it joins, handles to it are empty.
#pragma once

#include <cstdint>

namespace eng {

class HandleTable;

class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handleTable() const { return tableId_; }
    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    friend class HandleTable;
    void joined(HandleTable& table, std::uint32_t index, std::uint32_t generation);

    HandleTable* table_ = nullptr;
    std::uint32_t tableId_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng
