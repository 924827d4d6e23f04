// Must not build: engine/scene lies below engine/ui (they are not beside each other).
#include "engine/ui/Button.hpp"
