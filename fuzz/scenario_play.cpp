// Whole scenarios, and recorded sessions (scenarios too), played by the headless runner as
// constructsim-sim plays them, on a store folder of arbitrary bytes: the input is the scenario
// file, optionally followed by "\n--store--\n" and the store's folder as writeStoreFolder
// splits it. A run passes, fails a check or stops with a reason; nothing else may happen.
// Run from the project root: the game's scenes and catalogue are read from there.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "FuzzSupport.hpp"
#include "engine/scenario/Scenario.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/scene/JsonDocument.hpp"
#include "game/Module.hpp"
#include "game/scenario/GameRunner.hpp"

namespace {

// The frames a scenario may run at most, so each input plays in well under a second: steps
// may ask for a million frames each, which would only make the fuzzer slow.
constexpr double kFrameBudget = 2000;

double framesAsked(const eng::Scenario& s) {
    double frames = 0;
    for (const eng::Step& step : s.steps) {
        if (auto* f = std::get_if<eng::FramesStep>(&step.action)) frames += static_cast<double>(f->frames);
        else if (auto* t = std::get_if<eng::SecondsStep>(&step.action)) frames += t->seconds / t->dt;
        else if (auto* u = std::get_if<eng::UntilStep>(&step.action)) frames += u->within / u->dt;
        else frames += 1;
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;
    std::string_view rest = fuzz::asText(data, size);
    const std::string_view scenarioText = fuzz::cut(rest, "\n--store--\n");
    nlohmann::json doc;
    try {
        doc = eng::parseJsonDocument(scenarioText);
        const double frames = framesAsked(eng::parseScenario(doc, fuzz::gameTypes(), game::runnerConfig(fuzz::gameModule()).adsValues));
        if (!(frames <= kFrameBudget)) {
            if (std::getenv("CONSTRUCTSIM_FUZZ_LOG")) std::fprintf(stderr, "over the frame budget: %.0f frames\n", frames);
            return 0;
        }
    } catch (const eng::JsonReadError&) {
        return 0;
    } catch (const eng::ScenarioError&) {
        return 0;
    }

    const std::filesystem::path folder = fuzz::scratchFolder() / "data";
    if (rest.data()) {
        fuzz::writeStoreFolder(folder, rest);
    } else {  // a first run's store
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder);
    }

    eng::RunnerConfig config = game::runnerConfig(fuzz::gameModule());
    config.dataDir = folder;
    std::ostringstream out, err;
    eng::ScenarioRunner runner(std::move(config), out, err);
    runner.runDocument("fuzz.json", doc);
    if (std::getenv("CONSTRUCTSIM_FUZZ_LOG")) std::fprintf(stderr, "%s%s", out.str().c_str(), err.str().c_str());
    return 0;
}
