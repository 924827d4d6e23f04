// A number field that may not be below zero (a fog's density, a particle effect's rate): a
// negative value is a load error naming the field, like any other bad value.
#pragma once

#include "engine/scene/FieldAccess.hpp"

namespace eng {

const FieldAccess& nonNegativeFloatAccess();

}  // namespace eng
