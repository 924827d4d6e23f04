// Must not build: engine/core sits at the bottom and cannot see the runtime above it.
// The "layering/" test builds this on purpose and expects the header to be missing.
#include "engine/runtime/Runtime.hpp"
