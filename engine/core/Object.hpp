// Base of everything a handle can point at (scene objects and components).
// Each object owns one slot of the process-wide handle table; destroying the object bumps
// the slot's generation, which turns every handle to it false.
#pragma once

#include <cstdint>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    std::uint32_t index_;
    std::uint32_t generation_;
};

namespace handles {
// The live object in a slot, or nullptr if that generation is gone.
Object* lookup(std::uint32_t index, std::uint32_t generation);
}  // namespace handles

}  // namespace eng
