/*
 * Records the handle table slot an object was given and hands it back when the object is
 * destroyed.
 */
#include "engine/core/Object.hpp"

#include "engine/core/HandleTable.hpp"

namespace eng {

Object::~Object() {
    if (table_) table_->release(*this);
}

void Object::joined(HandleTable& table, std::uint32_t index, std::uint32_t generation) {
    table_ = &table;
    tableId_ = table.id();
    index_ = index;
    generation_ = generation;
}

}  // namespace eng
