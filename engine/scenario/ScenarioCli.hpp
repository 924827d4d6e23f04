// The command line of the headless runner:
//   constructsim-sim [--verbose] [--strict] [--data-dir DIR] SCENARIO.json...
// app/sim supplies the types, the platform hooks, the game's scenes and the store opener;
// this reads the flags, plays every file and returns the exit code (0, 1 or 2).
#pragma once

#include <optional>
#include <ostream>

#include "engine/scenario/ScenarioRunner.hpp"

namespace CLI {
class App;
}

namespace eng {

// The flags every runner command takes (--strict, --data-dir) added to `app`, then the parse:
// nullopt to go on, or the exit code of a help request (0) or a wrong command line (2).
std::optional<int> parseRunnerCommand(CLI::App& app, int argc, const char* const* argv, RunnerConfig& config,
                                      std::ostream& out, std::ostream& err);

int runScenarioCommand(int argc, const char* const* argv, RunnerConfig config, std::ostream& out, std::ostream& err);

}  // namespace eng
