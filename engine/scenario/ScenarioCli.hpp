// The command line of the headless runner:
//   constructsim-sim [--verbose] [--strict] [--data-dir DIR] SCENARIO.json...
// app/sim supplies the types, the platform hooks, the game's scenes and the store opener;
// this reads the flags, plays every file and returns the exit code (0, 1 or 2).
#pragma once

#include <ostream>

#include "engine/scenario/ScenarioRunner.hpp"

namespace eng {

int runScenarioCommand(int argc, const char* const* argv, RunnerConfig config, std::ostream& out, std::ostream& err);

}  // namespace eng
