// Must not build: the platform proper runs in the desktop game too, without the runner.
// The "layering/" test builds this on purpose and expects the header to be missing.
#include "platform/scenario/ScenarioServices.hpp"
