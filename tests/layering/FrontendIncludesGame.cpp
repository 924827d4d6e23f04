// Must not build: the front end draws the engine's data and knows nothing of the game.
// The "layering/" test builds this on purpose and expects the header to be missing.
#include "game/gameplay/GameController.hpp"
