// The soak of the whole game: `constructsim-sim --monkey SECONDS --seed S` plays the real
// scenes for SECONDS of wall-clock time with random touches, keys, axes, button presses and
// ad behaviour, moving through every place the game names (the menu, each level) in turn.
// After every frame it checks that no script error was logged and that the coin balance fell
// only along with a purchase; at the end it reopens the store and compares every key with
// what was flushed. The first failed check stops the run with exit code 1, naming the seed,
// the frame and the last inputs. A seed gives the same frames every time, so a failure
// reproduces with the same seed and at least as many seconds.
//
// --journal prints the store's flushes on stdout, one JSON line each, so a process that
// kills the run can tell exactly what must survive:
//   {"opened": {KEY: VALUE, ...}}   the store as read at start
//   {"pending": {KEY: VALUE, ...}}  a flush about to be written (all or nothing)
//   {"flushed": N}                  ... and written: N flushes so far
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scenario/Scenario.hpp"
#include "engine/scenario/ScenarioRunner.hpp"

namespace eng {

// A place the monkey plays for a while: a scene, loaded after writing some store values.
struct MonkeyPlace {
    std::string label;
    int scene = 0;
    PrefValues prefs;
};

// What the monkey needs to know of the game above the engine.
struct MonkeyGame {
    std::vector<MonkeyPlace> places;  // visited in turn, the first at start
    PrefValues startPrefs;            // written once before the first place
    std::string coinsKey;             // a balance that only a purchase lowers
    // Key prefixes of what a purchase buys: a frame that lowers the balance must change one.
    std::vector<std::string> purchaseKeys;
};

struct MonkeyOptions {
    double seconds = 30.0;  // wall-clock time to play
    std::uint64_t seed = 1;
    double placeSeconds = 10.0;  // game time in each place before moving on
    bool journal = false;
};

// 0: every check held; 1: a check failed; 2: the game could not start.
int runMonkey(const RunnerConfig& config, const MonkeyGame& game, const MonkeyOptions& options, std::ostream& out,
              std::ostream& err);

// True when the command line asks for the monkey (it holds --monkey).
bool isMonkeyCommand(int argc, const char* const* argv);
// constructsim-sim --monkey SECONDS [--seed S] [--place-seconds T] [--data-dir DIR] [--journal]
int runMonkeyCommand(int argc, const char* const* argv, RunnerConfig config, const MonkeyGame& game, std::ostream& out,
                     std::ostream& err);

}  // namespace eng
