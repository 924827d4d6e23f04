// Must not build: the platform stand-ins sit below the game's scripts.
// The "layering/" test builds this on purpose and expects the header to be missing.
#include "game/GameTypes.hpp"
