/*
 * Answers ad queries with a constant 0 and device queries by name, asking the attached runtime
 * only about quitting.
 */
#include "engine/scenario/StandInPlatformHooks.hpp"

#include "engine/runtime/Runtime.hpp"

namespace eng {

nlohmann::json StandInPlatformHooks::adsValue(std::string_view) { return 0; }

nlohmann::json StandInPlatformHooks::deviceValue(std::string_view name) {
    if (name == "opened") return nullptr;
    if (name == "shared") return 0;
    // False while no runtime is attached.
    if (name == "quit") return runtime_ && runtime_->quitRequested();
    return nullptr;
}

}  // namespace eng
