// constructsim's command line. A refusal is one line on the error stream naming the option
// and what it takes, and exit code 2, as the headless runner's.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace app {

struct Options {
    std::string dataDir;
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size was given: it wins over a scenario's screen
    bool fullscreen = false;
    bool mute = false;
    std::string audioOut;  // the mix into this WAV file instead of a device
    std::optional<int> scene;
    std::optional<int> level;
    std::string scenario;
    std::string record;
    long frames = -1;
    std::string screenshot;
    std::string shots;
    double shotEvery = 3.0;
    bool fast = false;
    bool verbose = false;
    bool inspect = false;
};

// Window sizes the game opens: below this the HUD does not fit, above it no GPU draws.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;
inline constexpr long kMaxFrames = 1'000'000'000;

// nullopt to go on with `options`, or the exit code: 0 after --help, 2 for a wrong command line.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
