// Must not build: the view is pure, so its tests and another back end need no SDL.
// The "layering/" test builds this on purpose and expects the header to be missing.
#include "frontend/sdl/DesktopInput.hpp"
