/*
 * Stores a handle's origin as a pointer to an interned name and copies it into the error.
 */
#include "engine/core/Ref.hpp"

#include "engine/core/MissingReference.hpp"
#include "engine/core/OriginTable.hpp"

namespace eng {

void RefBase::setOrigin(OriginTable& names, std::string_view origin) { origin_ = names.intern(origin); }

void RefBase::throwMissing() const { throw MissingReference(std::string(origin())); }

}  // namespace eng
