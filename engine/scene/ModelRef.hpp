// A model by name, as a scene names it ("excavator"), with the model it names once loaded.
// Empty names no model. Read through modelAccess(): a name the content has no readable model
// for is a load error naming the file.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/Model.hpp"

namespace eng {

struct ModelRef {
    std::string name;
    std::shared_ptr<const Model> model;
    bool empty() const { return name.empty(); }
};

// JSON: the name, or null / "" for none.
const FieldAccess& modelAccess();

}  // namespace eng
