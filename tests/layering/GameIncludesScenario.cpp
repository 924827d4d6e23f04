// Must not build: the game runs under any runner; only the scenario services see this one.
// The "layering/" test builds this on purpose and expects the header to be missing.
#include "engine/scenario/ScenarioHooks.hpp"
