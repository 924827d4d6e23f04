// The scenario parser on arbitrary bytes: the runner's reading of a file, then
// parseScenario, which accepts a scenario or throws ScenarioError naming the step.
#include <nlohmann/json.hpp>

#include "FuzzSupport.hpp"
#include "game/Module.hpp"
#include "game/scenario/GameRunner.hpp"
#include "engine/scenario/Scenario.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scene/JsonDocument.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json doc;
    try {
        doc = eng::parseJsonDocument(std::string(fuzz::asText(data, size)));
    } catch (const eng::JsonReadError&) {
        return 0;
    }
    try {
        const eng::Scenario scenario = eng::parseScenario(doc, fuzz::gameTypes(), game::runnerConfig(fuzz::gameModule()).adsValues);
        (void)scenario;
    } catch (const eng::ScenarioError&) {
    }
    return 0;
}
