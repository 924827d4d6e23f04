// The slots that handles resolve in: one table per runtime, so two runtimes in one process
// never see each other's objects. A handle names its table by id; a table's id is never
// reused while handles may still name it (its directory entry's generation moves on), so a
// handle from a runtime that is gone resolves to nothing, never to another runtime's object.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Object;

class HandleTable {
public:
    HandleTable();  // throws std::length_error past kMaxTables alive at once
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    static constexpr std::uint32_t kMaxTables = 256;

    std::uint32_t id() const { return id_; }
    // The object takes a slot here; its handles resolve until it is destroyed.
    void add(Object& o);
    void release(Object& o);
    std::size_t liveCount() const { return slots_.size() - 1 - free_.size(); }

    // The live object a handle names, or nullptr: a table that is gone, a slot out of range,
    // a generation that has moved on. Two array indexes.
    static Object* lookup(std::uint32_t table, std::uint32_t index, std::uint32_t generation);

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

private:
    void publish();

    std::uint32_t id_ = 0;
    // Slot 0 is never used, so a zeroed handle is always empty.
    std::vector<Slot> slots_{Slot{nullptr, 0}};
    std::vector<std::uint32_t> free_;
};

}  // namespace eng
