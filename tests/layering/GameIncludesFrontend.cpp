// Must not build: the game knows nothing of the front end that draws it.
// The "layering/" test builds this on purpose and expects the header to be missing.
#include "frontend/view/HudLayout.hpp"
